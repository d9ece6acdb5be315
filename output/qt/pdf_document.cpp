#include "output/qt/pdf_document.h"

#include "document/file_replacement.h"
#include "output/qt/printer_resolution.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <malloc.h>
#include <mutex>
#include <unistd.h>

namespace output::qt {

namespace fs = std::filesystem;

namespace {

// More documents of one name than this in one folder is taken as a fault.
constexpr int MaxNameAttempts = 10000;

QString qtPath(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// Qt's PDF writer takes buffers of ten megabytes for every page it compresses and
// gives them back at once. With glibc's default tuning each of them makes the heap
// grow and shrink again, costing system calls and page faults that outweigh the
// compression; a heap that keeps such buffers for the next page avoids that. Set once
// per process, before the first page is written; the memory stays bounded by the
// largest page.
void keepPageBuffersInTheHeap()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
}

enum class Claim { Claimed, Taken, Failed };

// O_EXCL makes the check and the creation one step: of two programs that want the
// same name, exactly one gets it.
Claim claimName(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return Claim::Claimed;
    }
    return errno == EEXIST ? Claim::Taken : Claim::Failed;
}

fs::path candidateName(const fs::path& folder, std::string_view stem, int attempt)
{
    std::string name(stem);
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return folder / (name + ".pdf");
}

}  // namespace

std::string quoted(const fs::path& path)
{
    return "\u201E" + path.string() + "\u201C";
}

std::string fileStemFor(std::string_view documentName)
{
    std::string stem;
    for (char c : documentName) {
        const auto u = static_cast<unsigned char>(c);
        if (stem.empty() && c == '.') continue;
        stem += (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ? '_' : c;
    }
    if (stem.size() > 100) {
        std::size_t n = 100;
        while (n > 0 && (static_cast<unsigned char>(stem[n]) & 0xC0) == 0x80) --n;
        stem.resize(n);
    }
    return stem.empty() ? "Dokument" : stem;
}

std::unique_ptr<PdfDocument> PdfDocument::create(const fs::path& folder, FolderCreation creation,
                                                 std::string& error, FontFitCache* fits)
{
    std::error_code ec;
    if (creation == FolderCreation::CreateMissing) {
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder, ec)) {
            error = "Der Ordner " + quoted(folder) +
                    " f\u00FCr die PDF-Ausgabe kann nicht angelegt werden.";
            return nullptr;
        }
    } else if (!fs::is_directory(folder, ec)) {
        error = "Der Ordner " + quoted(folder) + " existiert nicht.";
        return nullptr;
    }
    keepPageBuffersInTheHeap();
    std::unique_ptr<PdfDocument> doc(new PdfDocument);
    doc->m_folder = folder;
    doc->m_file.setFileTemplate(qtPath(folder / ".pdf-XXXXXX.part"));
    if (!doc->m_file.open()) {
        error = "In den Ordner " + quoted(folder) + " kann nicht geschrieben werden.";
        return nullptr;
    }
    doc->m_writer = std::make_unique<QPdfWriter>(&doc->m_file);
    doc->m_writer->setResolution(PrinterDotsPerInch);
    doc->m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    doc->m_surface = fits ? std::make_unique<QPainterSurface>(*doc->m_writer, PdfPageCaps, *fits)
                          : std::make_unique<QPainterSurface>(*doc->m_writer, PdfPageCaps);
    return doc;
}

PdfDocument::~PdfDocument()
{
    // The painter must let go of the writer before the writer goes.
    m_surface.reset();
    m_writer.reset();
}

void PdfDocument::setTitle(std::string_view title)
{
    if (pageCount() == 0)
        m_writer->setTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

Outcome PdfDocument::complete()
{
    const bool painted = m_surface->finish();
    const bool flushed = m_file.flush() && m_file.error() == QFileDevice::NoError;
    if (painted && flushed) return Outcome::success();
    return Outcome::failure("Die PDF-Datei im Ordner " + quoted(m_folder) +
                            " konnte nicht vollst\u00E4ndig geschrieben werden.");
}

Outcome PdfDocument::replace(const fs::path& target)
{
    // The program's one rule for replacing a file: through links, never over a folder,
    // device or write-protected file; the temporary file stays private until complete.
    auto resolved = document::replaceTargetFor(target, document::FileKind::ExportFile);
    if (auto* problem = std::get_if<document::FileProblem>(&resolved))
        return Outcome::failure(document::describeProblem(*problem));
    const fs::path temporary = m_file.fileName().toStdString();
    if (auto problem = document::moveIntoPlace(m_file.handle(), temporary,
                                               std::get<document::ReplaceTarget>(resolved),
                                               target.string(), document::FileKind::ExportFile))
        return Outcome::failure(document::describeProblem(*problem));
    m_file.setAutoRemove(false);
    m_file.close();
    return Outcome::success();
}

std::optional<fs::path> PdfDocument::moveToFreeName(std::string_view stem, std::string& error)
{
    const fs::path& folder = m_folder;
    for (int attempt = 1; attempt <= MaxNameAttempts; ++attempt) {
        const fs::path target = candidateName(folder, stem, attempt);
        switch (claimName(target)) {
        case Claim::Taken: continue;
        case Claim::Failed:
            error = "Im Ordner " + quoted(folder) + " kann keine Datei angelegt werden.";
            return std::nullopt;
        case Claim::Claimed:
            // The claimed empty file is ours; the rename replaces it in one step.
            if (const Outcome moved = replace(target); moved)
                return target;
            else
                error = moved.problem();
            std::error_code ec;
            fs::remove(target, ec);
            return std::nullopt;
        }
    }
    error = "Im Ordner " + quoted(folder) + " gibt es keinen freien Dateinamen f\u00FCr " +
            std::string(stem) + " mehr.";
    return std::nullopt;
}

}  // namespace output::qt
