#include "output/qt/pdf_folder_printer.h"

#include "output/forwarding_surface.h"
#include "output/qt/pdf_document.h"

namespace output::qt {

namespace {

// One spooler document on its way into the folder.
class FolderDocument final : public output::ForwardingSurface {
public:
    explicit FolderDocument(std::unique_ptr<PdfDocument> doc) : m_doc(std::move(doc)) {}

    void startDocument(std::string_view name) override {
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

PdfFolderPrinter::PdfFolderPrinter(std::filesystem::path folder) {
    std::error_code ec;
    m_folder = std::filesystem::absolute(folder, ec);
    if (ec) m_folder = std::move(folder);
}

std::unique_ptr<DrawingSurface> PdfFolderPrinter::openPrinter() {
    m_error.clear();
    auto doc = PdfDocument::create(m_folder, FolderCreation::CreateMissing, m_error);
    if (!doc) return nullptr;
    return std::make_unique<FolderDocument>(std::move(doc));
}

bool PdfFolderPrinter::finishDocument(DrawingSurface& device) {
    auto* document = dynamic_cast<FolderDocument*>(&device);
    if (document == nullptr) {
        m_error = "Das Dokument geh\u00F6rt nicht zum PDF-Drucker.";
        return false;
    }
    if (!document->doc().complete(m_error)) return false;
    if (document->doc().pageCount() == 0) return true;
    auto written = document->doc().moveToFreeName(fileStemFor(document->name()), m_error);
    if (!written) return false;
    m_written.push_back(*written);
    return true;
}

std::string PdfFolderPrinter::description() const { return "Ordner " + m_folder.string(); }

std::string keptFilesNotice(const Printer* printer, std::size_t firstNew)
{
    const auto* pdf = dynamic_cast<const PdfFolderPrinter*>(printer);
    if (!pdf || pdf->writtenFiles().size() <= firstNew) return {};
    std::string names;
    for (std::size_t i = firstNew; i < pdf->writtenFiles().size(); ++i)
        names += (names.empty() ? "" : ", ") + pdf->writtenFiles()[i].filename().string();
    return "Bis dahin geschrieben und behalten: " + names + " in " + quoted(pdf->folder()) + ".";
}

}  // namespace output::qt
