#include "output/qt/pdf_document.h"

#include "document/file_replacement.h"
#include "output/print_problem.h"
#include "output/qt/printer_resolution.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <malloc.h>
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

// Qt's PDF writer takes buffers of ten megabytes for every page it compresses and
// gives them back at once. With glibc's default tuning each of them makes the heap
// grow and shrink again, costing system calls and page faults that outweigh the
// compression; a heap that keeps such buffers for the next page avoids that. The
// memory stays bounded by the largest page.
void keepPdfPageBuffersInTheHeap()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

core::Result<std::unique_ptr<PdfDocument>>
PdfDocument::create(const fs::path& folder, FolderCreation creation, FontFitCache* fits)
{
    const core::ProblemFacts inFolder{.path = folder.string()};
    std::error_code ec;
    if (creation == FolderCreation::CreateMissing) {
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder, ec))
            return printProblem(PrintProblem::FolderNotCreated, inFolder);
    } else if (!fs::is_directory(folder, ec)) {
        return printProblem(PrintProblem::FolderMissing, inFolder);
    }
    std::unique_ptr<PdfDocument> doc(new PdfDocument);
    doc->m_folder = folder;
    doc->m_file.setFileTemplate(qtPath(folder / ".pdf-XXXXXX.part"));
    if (!doc->m_file.open()) return printProblem(PrintProblem::FolderNotWritable, inFolder);
    doc->m_writer = std::make_unique<QPdfWriter>(&doc->m_file);
    doc->m_writer->setResolution(PrinterDotsPerInch);
    doc->m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    doc->m_surface = std::make_unique<QPainterSurface>(*doc->m_writer, PdfPageCaps, fits);
    return {std::move(doc)};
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

core::Outcome PdfDocument::complete()
{
    const bool painted = m_surface->finish();
    const bool flushed = m_file.flush() && m_file.error() == QFileDevice::NoError;
    if (painted && flushed) return {};
    return printProblem(PrintProblem::PdfIncomplete, {.path = m_folder.string()});
}

core::Outcome PdfDocument::replace(const fs::path& target)
{
    // The program's one rule for replacing a file: through links, never over a folder,
    // device or write-protected file; the temporary file stays private until complete.
    const auto resolved = document::replaceTargetFor(target, document::FileKind::ExportFile);
    if (!resolved) return resolved.problem();
    const fs::path temporary = m_file.fileName().toStdString();
    if (core::Outcome moved = document::moveIntoPlace(
            m_file.handle(), temporary, *resolved, target.string(), document::FileKind::ExportFile);
        !moved)
        return moved;
    m_file.setAutoRemove(false);
    m_file.close();
    return {};
}

core::Result<fs::path> PdfDocument::moveToFreeName(std::string_view stem)
{
    const core::ProblemFacts inFolder{.path = m_folder.string(), .value = std::string(stem)};
    for (int attempt = 1; attempt <= MaxNameAttempts; ++attempt) {
        const fs::path target = candidateName(m_folder, stem, attempt);
        switch (claimName(target)) {
        case Claim::Taken: continue;
        case Claim::Failed: return printProblem(PrintProblem::NoFileInFolder, inFolder);
        case Claim::Claimed: {
            // The claimed empty file is ours; the rename replaces it in one step.
            const core::Outcome moved = replace(target);
            if (moved) return target;
            std::error_code ec;
            fs::remove(target, ec);
            return moved.problem();
        }
        }
    }
    return printProblem(PrintProblem::NoFreeName, inFolder);
}

}  // namespace output::qt
