#include "output/qt/single_pdf_printer.h"

#include "output/forwarding_surface.h"
#include "output/qt/pdf_document.h"

#include "document/file_replacement.h"
#include "output/print_problem.h"

namespace output::qt {

namespace {

// One spooler document's share of the run's file.
class RunDocument final : public output::ForwardingSurface {
public:
    explicit RunDocument(QPainterSurface& surface) : m_surface(surface) { m_surface.resetState(); }

    void startDocument(std::string_view /*name*/) override {}
    // The file stays open for the next document, which starts on a page of its own.
    void endDocument() override { m_surface.endOpenPage(); }

protected:
    DrawingSurface& target() const override { return m_surface; }

private:
    QPainterSurface& m_surface;
};

}  // namespace

SinglePdfPrinter::SinglePdfPrinter(std::filesystem::path file)
{
    std::error_code ec;
    m_file = std::filesystem::absolute(file, ec);
    if (ec) m_file = std::move(file);
}

SinglePdfPrinter::~SinglePdfPrinter() = default;

OpenedDevice SinglePdfPrinter::openPrinter()
{
    if (m_finished)
        return OpenedDevice::refused(
            printProblem(PrintProblem::PdfAlreadyFinished, {.path = m_file.string()}));
    if (!m_doc) {
        // Asked before the run draws anything: a file that is not to be replaced is said
        // at once. The temporary file goes beside the file a link names.
        const auto target = document::replaceTargetFor(m_file, document::FileKind::ExportFile);
        if (!target) return OpenedDevice::refused(target.problem());
        m_target = target->file;
        auto doc = PdfDocument::create(m_target.parent_path(), FolderCreation::MustExist);
        if (!doc) return OpenedDevice::refused(doc.problem());
        m_doc = std::move(*doc);
        m_doc->setTitle(m_file.stem().string());
    }
    return OpenedDevice::of(std::make_unique<RunDocument>(m_doc->surface()));
}

core::Outcome SinglePdfPrinter::finishDocument(DrawingSurface& device)
{
    device.endDocument();
    if (m_doc && m_doc->surface().failed())
        return printProblem(PrintProblem::PdfNotWritten, {.path = m_file.string()});
    return {};
}

core::Outcome SinglePdfPrinter::finish()
{
    if (m_finished) return m_written;
    m_finished = true;
    m_pages = pageCount();
    if (m_pages == 0)
        m_written = printProblem(PrintProblem::EmptyPdfNotWritten, {.path = m_file.string()});
    else if (m_written = m_doc->complete(); m_written)
        m_written = m_doc->replace(m_target);
    m_doc.reset();
    return m_written;
}

int SinglePdfPrinter::pageCount() const
{
    return m_doc ? m_doc->pageCount() : m_pages;
}

std::string SinglePdfPrinter::description() const
{
    return "Datei " + m_file.string();
}

}  // namespace output::qt
