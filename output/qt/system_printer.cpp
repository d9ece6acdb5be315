#include "output/qt/system_printer.h"

#include "output/forwarding_surface.h"
#include "output/print_problem.h"
#include "output/qt/printer_resolution.h"
#include "output/qt/qpainter_surface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace output::qt {

namespace {

// One spooler document as one print job. Qt sends the job when painting ends.
class PrinterDocument final : public output::ForwardingSurface {
public:
    PrinterDocument(std::unique_ptr<QPrinter> printer, DeviceCaps caps, std::string printerName)
        : m_printer(std::move(printer)),
          m_surface(std::make_unique<QPainterSurface>(*m_printer, caps)),
          m_printerName(std::move(printerName))
    {}

    // The job name can only be set before the first page starts the job.
    void startDocument(std::string_view name) override
    {
        m_name = std::string(name);
        if (m_surface->pageCount() == 0)
            m_printer->setDocName(
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }

    void endDocument() override
    {
        if (m_ended) return;
        m_ended = true;
        const bool sending = m_surface->pageCount() > 0;
        // Qt does not report whether the service took the job, so at least make sure
        // the printer is still there before the job goes out.
        const core::ProblemFacts document{.path = m_name, .value = m_printerName};
        if (sending && QPrinterInfo::printerInfo(m_printer->printerName()).isNull())
            m_delivery = printProblem(PrintProblem::DocumentNotPrinted, document);
        if (!m_surface->finish() && m_delivery)
            m_delivery = printProblem(PrintProblem::PrinterRefused, document);
    }

    core::Outcome delivery() const { return m_delivery; }

protected:
    DrawingSurface& target() const override { return *m_surface; }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainterSurface> m_surface;  // declared after the printer: ends first
    std::string m_printerName;
    std::string m_name;
    core::Outcome m_delivery;
    bool m_ended = false;
};

void setUpA4(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(false);
    printer.setColorMode(QPrinter::Color);
    printer.setCopyCount(1);
    printer.setResolution(PrinterDotsPerInch);
}

}  // namespace

bool SystemPrinter::defaultPrinterAvailable()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool SystemPrinter::printsBothSides() const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return !info.isNull() && info.supportedDuplexModes().contains(QPrinter::DuplexLongSide);
}

OpenedDevice SystemPrinter::openPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return OpenedDevice::refused(printProblem(PrintProblem::NoDefaultPrinter));
    m_printerName = info.printerName().toStdString();
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    setUpA4(*printer);
    if (m_sides == Sides::TwoSidedLongEdge &&
        info.supportedDuplexModes().contains(QPrinter::DuplexLongSide))
        printer->setDuplex(QPrinter::DuplexLongSide);
    // The layouts measure the page by the printable area, not the paper size, with the
    // origin in that area's corner. Qt's own default margins (10 points) are no property
    // of the printer, so the margins are narrowed to what the printer needs.
    const QPageLayout initial = printer->pageLayout();
    printer->setPageMargins(initial.minimumMargins(), initial.units());
    const QPageLayout layout = printer->pageLayout();
    const QRect pixels = layout.paintRectPixels(printer->resolution());
    const QRectF millimetres = layout.paintRect(QPageLayout::Millimeter);
    if (!printer->isValid() || pixels.isEmpty() || millimetres.isEmpty())
        return OpenedDevice::refused(
            printProblem(PrintProblem::PrinterUnreachable, {.value = m_printerName}));
    const DeviceCaps caps{millimetres.width(), millimetres.height(),
                          static_cast<double>(pixels.width()),
                          static_cast<double>(pixels.height())};
    return OpenedDevice::of(
        std::make_unique<PrinterDocument>(std::move(printer), caps, m_printerName));
}

core::Outcome SystemPrinter::finishDocument(DrawingSurface& device)
{
    auto* document = dynamic_cast<PrinterDocument*>(&device);
    if (document == nullptr)
        return printProblem(PrintProblem::ForeignDocument, {.value = m_printerName});
    document->endDocument();
    return document->delivery();
}

std::string SystemPrinter::description() const
{
    if (!m_printerName.empty()) return "Drucker " + m_printerName;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? "kein Drucker" : "Drucker " + info.printerName().toStdString();
}

}  // namespace output::qt
