#include "output/qt/pdf_folder_printer.h"

#include "output/forwarding_surface.h"
#include "output/qt/font_fitting.h"
#include "output/print_problem.h"
#include "output/qt/pdf_document.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace output::qt {

namespace fs = std::filesystem;

namespace {

// Three digits keep the files of a run in order when sorted by name.
constexpr int MaxFilesPerStamp = 999;

// "2027-01-05_14-03-09" in local time: sorts as the times do.
std::string stampOf(PdfFolderPrinter::Clock::time_point time)
{
    const std::time_t seconds = PdfFolderPrinter::Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local) == 0) return "Lauf";
    return text;
}

// What names a later run of the same second: "Lauf002", "Lauf003", ... A letter sorts
// after the digits of the first run's file numbers, three digits keep the runs in order.
constexpr char RunCounterWord[] = "Lauf";

std::string runCounterText(int counter)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s%03d", RunCounterWord, counter);
    return text;
}

// The highest run counter that files in `folder` carry after `time` (an earlier run of
// this or another program in the same second): 1 for the names without counter, 0 when
// no file carries the time.
int highestRunCounter(const fs::path& folder, const std::string& time)
{
    const std::string prefix = time + "_";
    const std::string counted = prefix + RunCounterWord;
    int highest = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        int counter = 1;
        if (name.starts_with(counted)) counter = std::atoi(name.c_str() + counted.size());
        highest = std::max(highest, counter);
    }
    return highest;
}

// One spooler document on its way into the folder.
class FolderDocument final : public output::ForwardingSurface {
public:
    explicit FolderDocument(std::unique_ptr<PdfDocument> doc) : m_doc(std::move(doc)) {}

    void startDocument(std::string_view name) override
    {
        m_name = std::string(name);
        m_doc->setTitle(name);
    }

    PdfDocument& doc() { return *m_doc; }
    const std::string& name() const { return m_name; }

protected:
    DrawingSurface& target() const override { return m_doc->surface(); }

private:
    std::unique_ptr<PdfDocument> m_doc;
    std::string m_name;
};

}  // namespace

PdfFolderPrinter::PdfFolderPrinter(std::filesystem::path folder)
    : m_fontFits(std::make_unique<FontFitCache>())
{
    std::error_code ec;
    m_folder = std::filesystem::absolute(folder, ec);
    if (ec) m_folder = std::move(folder);
}

PdfFolderPrinter::~PdfFolderPrinter() = default;

OpenedDevice PdfFolderPrinter::openPrinter()
{
    auto doc = PdfDocument::create(m_folder, FolderCreation::CreateMissing, m_fontFits.get());
    if (!doc) return OpenedDevice::refused(doc.problem());
    return OpenedDevice::of(std::make_unique<FolderDocument>(std::move(*doc)));
}

core::Outcome PdfFolderPrinter::finishDocument(DrawingSurface& device)
{
    auto* document = dynamic_cast<FolderDocument*>(&device);
    if (document == nullptr) return printProblem(PrintProblem::ForeignDocument);
    if (core::Outcome completed = document->doc().complete(); !completed) return completed;
    if (document->doc().pageCount() == 0) return {};
    const core::Result<fs::path> written =
        document->doc().moveToFreeName(runStem(document->name()));
    if (!written) return written.problem();
    m_written.push_back(*written);
    return {};
}

std::string PdfFolderPrinter::description() const
{
    return "Ordner " + m_folder.string();
}

void PdfFolderPrinter::startRun()
{
    m_runStart = m_written.size();
    m_runStamp.clear();
    m_runSequence = 0;
}

std::vector<fs::path> PdfFolderPrinter::runFiles() const
{
    return {m_written.begin() + static_cast<std::ptrdiff_t>(m_runStart), m_written.end()};
}

std::string PdfFolderPrinter::runStem(const std::string& documentName)
{
    if (m_runStamp.empty() || m_runSequence >= MaxFilesPerStamp) {
        const std::string time = stampOf(std::chrono::floor<std::chrono::seconds>(m_now()));
        int counter = highestRunCounter(m_folder, time);
        // The printer's own runs count even when their files are gone meanwhile.
        if (time == m_lastTime) counter = std::max(counter, m_lastCounter);
        ++counter;
        m_lastTime = time;
        m_lastCounter = counter;
        m_runStamp = counter == 1 ? time : time + "_" + runCounterText(counter);
        m_runSequence = 0;
    }
    ++m_runSequence;
    char number[16];
    std::snprintf(number, sizeof number, "%03d", m_runSequence);
    return m_runStamp + "_" + number + "_" + fileStemFor(documentName);
}

}  // namespace output::qt
