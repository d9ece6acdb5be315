#pragma once
// One PDF being written: A4 portrait at 300 dots per inch, the whole sheet printable,
// into a hidden temporary file that only becomes the named file when complete, so a
// failed or abandoned document never leaves a half-written file behind.
#include "core/problem.h"
#include "output/qt/qpainter_surface.h"

#include <QPdfWriter>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace output::qt {

// 210 x 297 mm at 300 dots per inch (PrinterDotsPerInch).
inline constexpr DeviceCaps PdfPageCaps{210, 297, 2480, 3508};

enum class FolderCreation { CreateMissing, MustExist };

// Tunes the process's heap for the PDF writer's page buffers: a setting of the whole
// process, made once at its start, before the first page is written. Without it the
// pages come out the same, only slower.
void keepPdfPageBuffersInTheHeap();

class PdfDocument {
public:
    // A new document in a temporary file inside `folder`, or why there is none (the folder
    // cannot be created, is missing or cannot be written). Its surface keeps the font
    // sizes it fits in `fits` when given (which must outlive the document).
    static core::Result<std::unique_ptr<PdfDocument>> create(const std::filesystem::path& folder,
                                                             FolderCreation creation,
                                                             FontFitCache* fits = nullptr);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    QPainterSurface& surface() { return *m_surface; }
    int pageCount() const { return m_surface->pageCount(); }
    // The title in the file's properties; only before the first page.
    void setTitle(std::string_view title);

    // Ends painting and flushes the file; fails when something could not be written.
    core::Outcome complete();
    // Moves the completed file to `target` by the program's rule for replacing files
    // (document/file_replacement.h).
    core::Outcome replace(const std::filesystem::path& target);
    // Moves the completed file to the first free name of "<stem>.pdf", "<stem>-2.pdf",
    // "<stem>-3.pdf", ... in its folder; the name is claimed with an exclusive create, so
    // no earlier file is ever overwritten, not even by a second program at work.
    core::Result<std::filesystem::path> moveToFreeName(std::string_view stem);

private:
    PdfDocument() = default;

    std::filesystem::path m_folder;
    QTemporaryFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainterSurface> m_surface;
};

// A file name stem made of a document name: path separators and control characters
// become "_", leading dots are dropped, at most 100 bytes; "Dokument" when empty.
std::string fileStemFor(std::string_view documentName);

}  // namespace output::qt
