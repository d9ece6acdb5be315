// Speed of whole print runs and of one preview drawing, and of the QPainter surface
// against a bare QPainter program replaying the same drawing calls on the same PDF
// device. Run from the build folder:
//   bench/print_runs_bench
// Pages per second are reported as the "pages" counter.
#include "example_document.h"
#include "layouts/print_command.h"
#include "output/printer.h"
#include "output/qt/image_target.h"
#include "output/qt/pdf_document.h"
#include "output/qt/printer_resolution.h"
#include "output/qt/single_pdf_printer.h"
#include "support/recording_surface.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

using bench::exampleDocument;

// A printer that records every spooler document in memory and forgets it.
class RecordingPrinter final : public output::Printer {
public:
    // Each spooler document gets its own recording surface the size of an A4 sheet: 4961 dots over
    // 210 mm come to about 600 dots per inch.
    output::OpenedDevice openPrinter() override
    {
        return output::OpenedDevice::of(std::make_unique<testing_support::RecordingSurface>(
            output::DeviceCaps{210, 297, 4961, 7016}));
    }
    // Adds the document's NewFrame count to the running total, the last chance to read it before
    // the recording is dropped. The downcast is unchecked and holds because openPrinter above
    // makes nothing but RecordingSurface; another surface type there needs a change here too.
    core::Outcome finishDocument(output::DrawingSurface& device) override
    {
        pages += static_cast<testing_support::RecordingSurface&>(device).count(
            testing_support::Op::NewFrame);
        return {};
    }
    std::string description() const override { return "Speicher"; }

    // Summed over all documents and iterations, as the printer lives outside the timed loop; a
    // double because benchmark counters are doubles.
    double pages = 0;
};

// The layouts without pictures, one benchmark each, timed in milliseconds.
void printingLayouts(benchmark::internal::Benchmark* b)
{
    for (int layout : {1, 2, 3, 8, 9, 10}) b->Arg(layout);
    b->Unit(benchmark::kMillisecond);
}

// Times the layout code without any PDF work. The example document is built anew inside the loop,
// so building it is part of the measured time.
void printRunIntoRecording(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    RecordingPrinter printer;
    for (auto _ : state) {
        auto doc = exampleDocument(layout);
        testing_support::RecordingSurface window;
        output::PrintRun run(doc, window, &printer);
        benchmark::DoNotOptimize(layouts::runPrintCommand(run));
    }
    // kIsRate divides the total by the measured time: 40 pages in 2 seconds are shown as 20 per
    // second. The total must therefore cover all iterations, not one.
    state.counters["pages"] = benchmark::Counter(printer.pages, benchmark::Counter::kIsRate);
}
BENCHMARK(printRunIntoRecording)->Apply(printingLayouts);

// The same runs as printRunIntoRecording, but into a real PDF file, so the difference between the
// two is roughly what the PDF output costs.
void printRunIntoPdf(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const auto file = std::filesystem::temp_directory_path() / "kal-bench.pdf";
    double pages = 0;
    for (auto _ : state) {
        output::qt::SinglePdfPrinter printer(file);
        auto doc = exampleDocument(layout);
        // The run takes a window surface even when it prints; one pixel keeps making it cheap.
        output::qt::ImageTarget window(1, 1);
        output::PrintRun run(doc, window.surface(), &printer);
        layouts::runPrintCommand(run);
        // Called inside the loop so that finishing the file is timed too, and before the page
        // count is read.
        printer.finish();
        pages += printer.pageCount();
    }
    // Stands after the loop so that deleting the file is not timed.
    std::filesystem::remove(file);
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(printRunIntoPdf)->Apply(printingLayouts);

// Long runs of the dense layouts and of the day planner, as the command line prints
// them into one file: arguments layout and copies. "bytes_per_page" is the size of the
// PDF over its pages.
void longPrintRunIntoPdf(benchmark::State& state)
{
    const auto file = std::filesystem::temp_directory_path() / "kal-bench-long.pdf";
    double pages = 0;
    double bytesPerPage = 0;
    for (auto _ : state) {
        output::qt::SinglePdfPrinter printer(file);
        auto doc = exampleDocument(static_cast<int>(state.range(0)));
        // The document holds the number of copies as text, so the argument 50 becomes "50".
        doc.pageCountText = std::to_string(state.range(1));
        output::qt::ImageTarget window(1, 1);
        output::PrintRun run(doc, window.surface(), &printer);
        layouts::runPrintCommand(run);
        printer.finish();
        pages += printer.pageCount();
        // Read after finish(), when the file is complete. Each iteration overwrites the value, so
        // the counter shows the last run; the cast keeps the division from being cut to whole
        // bytes.
        bytesPerPage = double(std::filesystem::file_size(file)) / printer.pageCount();
    }
    std::filesystem::remove(file);
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["bytes_per_page"] = bytesPerPage;
}
BENCHMARK(longPrintRunIntoPdf)
    ->Args({2, 50})
    ->Args({3, 50})
    ->Args({10, 10})
    ->Unit(benchmark::kMillisecond);

// Every call a run makes on its printer's documents, set calls and measurements too.
enum class Kind {
    Text,
    Width,
    Line,
    Box,
    FilledBox,
    Polygon,
    Colour,
    Pen,
    Font,
    StockFont,
    Fill,
    NewFrame
};

// One flat record for all kinds; the kind decides which fields mean anything. The text and the
// points are owned copies, because the views passed to a surface need not outlive the call, while
// the log is replayed much later.
struct Call {
    Kind kind = Kind::Text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // pen: width and style; fill: the number
    std::string text;
    std::vector<output::DevicePoint> points;
    output::Rgb colour;
    output::FontDescription font;
};

// Fills the kind, the numbers and the text. Points, colour and font stay at their defaults, and
// the recording method sets them afterwards where its kind needs them.
Call callOf(Kind kind, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0, std::string_view text = {})
{
    Call call;
    call.kind = kind;
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.text = std::string(text);
    return call;
}

// Measures text with the recording surface's fixed rule, so a run is recorded the
// same way on every machine.
class CallLog final : public output::DrawingSurface {
public:
    // The log belongs to the printer and is only referenced here, so it survives this surface and
    // must not be destroyed before it.
    explicit CallLog(std::vector<Call>& calls) : m_calls(calls) {}

    void drawText(int x, int y, std::string_view text) override
    {
        add(callOf(Kind::Text, x, y, 0, 0, text));
    }
    int textWidth(std::string_view text) override
    {
        add(callOf(Kind::Width, 0, 0, 0, 0, text));
        // Half the font height for each byte: two letters at height 100 are 2 * 100 / 2 = 100
        // wide. A character of two bytes counts twice. The layouts place their output by these
        // widths, so changing the rule changes the recorded calls.
        return static_cast<int>(text.size()) * m_height / 2;
    }
    void drawLine(int x1, int y1, int x2, int y2) override
    {
        add(callOf(Kind::Line, x1, y1, x2, y2));
    }
    void drawBox(int x1, int y1, int x2, int y2) override
    {
        add(callOf(Kind::Box, x1, y1, x2, y2));
    }
    void fillBox(int x1, int y1, int x2, int y2) override
    {
        add(callOf(Kind::FilledBox, x1, y1, x2, y2));
    }
    void drawPolygon(std::span<const output::DevicePoint> points) override
    {
        Call call = callOf(Kind::Polygon);
        call.points.assign(points.begin(), points.end());
        add(std::move(call));
    }
    void setColor(output::Rgb colour) override
    {
        Call call = callOf(Kind::Colour);
        call.colour = colour;
        add(std::move(call));
    }
    void setPen(int width, int style) override { add(callOf(Kind::Pen, width, style)); }
    void setFont(const output::FontDescription& font) override
    {
        // Kept because textWidth depends on the font chosen last.
        m_height = font.height;
        Call call = callOf(Kind::Font);
        call.font = font;
        add(std::move(call));
    }
    void selectStockFont() override
    {
        m_height = 100;
        add(callOf(Kind::StockFont));
    }
    void setFill(int fill) override { add(callOf(Kind::Fill, fill)); }
    // The replayed layouts have no pictures.
    output::PictureOutcome drawPicture(const output::PictureData&, int, int, int, int) override
    {
        return output::PictureOutcome::Drawn;
    }
    // The layouts scale to these caps, so the recorded coordinates fit the PDF page on which they
    // are replayed.
    output::DeviceCaps deviceCaps() const override { return output::qt::PdfPageCaps; }
    // Document starts and ends are not recorded: a replay puts the calls of all documents into a
    // single PDF, where page ends alone matter.
    void startDocument(std::string_view) override {}
    void newFrame() override { add(callOf(Kind::NewFrame)); }
    void endDocument() override {}

private:
    void add(Call call) { m_calls.push_back(std::move(call)); }

    std::vector<Call>& m_calls;
    int m_height = 100;
};

// Lets all documents of a run append to one list, in the order in which they are drawn.
class CallLogPrinter final : public output::Printer {
public:
    output::OpenedDevice openPrinter() override
    {
        return output::OpenedDevice::of(std::make_unique<CallLog>(calls));
    }
    core::Outcome finishDocument(output::DrawingSurface&) override { return {}; }
    std::string description() const override { return "Speicher"; }

    std::vector<Call> calls;
};

// Runs the layout once and returns its calls. The replay benchmarks do this before their timed
// loop, so layout work stays out of their figures.
std::vector<Call> recordedRun(int layout, int copies)
{
    auto doc = exampleDocument(layout);
    doc.pageCountText = std::to_string(copies);
    CallLogPrinter printer;
    testing_support::RecordingSurface window;
    output::PrintRun run(doc, window, &printer);
    layouts::runPrintCommand(run);
    // A member of a local object is not moved on return by itself; without std::move the whole log
    // would be copied.
    return std::move(printer.calls);
}

// Sends the calls to the surface in recorded order, which matters because colour, pen and font
// calls affect the drawings after them. Widths are measured again for their cost and the results
// dropped; positions come from the log.
void replay(const std::vector<Call>& calls, output::DrawingSurface& surface)
{
    for (const Call& c : calls) {
        switch (c.kind) {
        case Kind::Text: surface.drawText(c.x1, c.y1, c.text); break;
        case Kind::Width: benchmark::DoNotOptimize(surface.textWidth(c.text)); break;
        case Kind::Line: surface.drawLine(c.x1, c.y1, c.x2, c.y2); break;
        case Kind::Box: surface.drawBox(c.x1, c.y1, c.x2, c.y2); break;
        case Kind::FilledBox: surface.fillBox(c.x1, c.y1, c.x2, c.y2); break;
        case Kind::Polygon: surface.drawPolygon(c.points); break;
        case Kind::Colour: surface.setColor(c.colour); break;
        case Kind::Pen: surface.setPen(c.x1, c.y1); break;
        case Kind::Font: surface.setFont(c.font); break;
        case Kind::StockFont: surface.selectStockFont(); break;
        case Kind::Fill: surface.setFill(c.x1); break;
        case Kind::NewFrame: surface.newFrame(); break;
        }
    }
}

// Takes one NewFrame as one page, the same measure as RecordingPrinter.
int pageCount(const std::vector<Call>& calls)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [](const Call& c) { return c.kind == Kind::NewFrame; }));
}

// The replayed runs as layout and copies: the dense layouts with few and many copies.
void replayedRuns(benchmark::internal::Benchmark* b)
{
    // The first pair is spelt out because the list's element type is deduced from it; the others
    // are converted to it.
    for (const auto& [layout, copies] : {std::pair{1, 1}, {2, 10}, {2, 50}, {3, 10}, {10, 1}})
        b->Args({layout, copies});
    b->Unit(benchmark::kMillisecond);
}

// The same calls through the program's surface into one PDF document.
void replayOnSurface(benchmark::State& state)
{
    const auto calls =
        recordedRun(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto folder = std::filesystem::temp_directory_path() / "kal-bench-replay";
    // Has to come before the loop, as create() is told that the folder must exist.
    std::filesystem::create_directories(folder);
    double bytes = 0;
    for (auto _ : state) {
        auto doc = output::qt::PdfDocument::create(folder, output::qt::FolderCreation::MustExist);
        replay(calls, (*doc)->surface());
        benchmark::DoNotOptimize((*doc)->complete());
        // Moving, measuring and deleting the finished file are bookkeeping and stay out of the
        // time. Deleting it also frees the name for the next iteration.
        state.PauseTiming();
        if (const auto file = (*doc)->moveToFreeName("replay")) {
            bytes = double(std::filesystem::file_size(*file));
            std::filesystem::remove(*file);
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    // Every iteration replays the same calls, so the total is a product: 50 pages in 4 iterations
    // are 200.
    state.counters["pages"] = benchmark::Counter(
        double(pageCount(calls)) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_page"] = bytes / pageCount(calls);
}

// What a careful program written straight on QPainter does with the same calls: the
// same PDF device, pen, brush and turn set only when they change, each text shaped
// once and drawn from its glyph runs, fonts at a fixed em per cell with no fitting.
class BarePainter {
public:
    // Painting on the writer begins here, so its resolution and page layout must be set before
    // this object is made.
    explicit BarePainter(QPdfWriter& writer) : m_writer(writer), m_painter(&writer)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }

    // State calls are merely remembered; they reach the painter with the next drawing that needs
    // them. In the line and box cases the comma operator makes outline() run before the drawing.
    void play(const Call& c)
    {
        switch (c.kind) {
        case Kind::Text: text(c); break;
        case Kind::Width: benchmark::DoNotOptimize(width(c.text)); break;
        case Kind::Line:
            outline(Qt::NoBrush), m_painter.drawLine(centre(c.x1, c.y1), centre(c.x2, c.y2));
            break;
        case Kind::Box: outline(Qt::NoBrush), m_painter.drawRect(box(c)); break;
        case Kind::FilledBox: outline(QBrush(m_colour)), m_painter.drawRect(box(c)); break;
        case Kind::Polygon: polygon(c); break;
        case Kind::Colour: m_colour = QColor(c.colour.red, c.colour.green, c.colour.blue); break;
        // A width of 0 becomes 1, since Qt treats a pen of width 0 as a hairline that ignores
        // scaling.
        case Kind::Pen: m_penWidth = std::max(1, c.x1); break;
        case Kind::Font: m_font = &fontFor(c.font); break;
        case Kind::StockFont: m_font = &fontFor({100, 0, 0, 700, "Liberation Sans"}); break;
        case Kind::Fill: break;
        case Kind::NewFrame: m_pageEnded = true; break;
        }
    }
    void end() { m_painter.end(); }

private:
    // A font with its caches, keyed by text. A text repeated on many pages is shaped and measured
    // once per painter; a new painter starts with empty caches.
    struct Font {
        QFont font;
        int ascent = 0;
        double rotation = 0;
        std::unordered_map<std::string, QList<QGlyphRun>> runs;
        std::unordered_map<std::string, int> widths;
    };

    // Moves a point to the middle of its dot: (10, 20) becomes (10.5, 20.5), so that a line one
    // unit wide covers exactly one row or column of dots.
    static QPointF centre(int x, int y) { return {x + 0.5, y + 0.5}; }
    static QRectF box(const Call& c)
    {
        // The corners may come in either order: (50, 80) and (10, 20) give a box at (10.5, 20.5),
        // 40 wide and 60 high, instead of one with negative sides.
        return QRectF(centre(c.x1, c.y1), centre(c.x2, c.y2)).normalized();
    }

    // Starts the page a NewFrame asked for, but not until something is drawn. The writer already
    // has its first page, so three pages each closed by a NewFrame need two newPage calls, and no
    // blank page follows the last.
    void page()
    {
        if (!m_pageEnded) return;
        m_writer.newPage();
        m_pageEnded = false;
    }
    void pen(const QPen& pen)
    {
        if (pen != m_painter.pen()) m_painter.setPen(pen);
    }
    // Prepares the painter for lines, boxes and polygons. The page change comes first. The reset
    // at the end undoes the rotation a turned text leaves behind; without it the next line would
    // be turned as well.
    void outline(const QBrush& brush)
    {
        page();
        pen(QPen(m_colour, m_penWidth));
        if (brush != m_painter.brush()) m_painter.setBrush(brush);
        if (!m_painter.transform().isIdentity()) m_painter.resetTransform();
    }
    void polygon(const Call& c)
    {
        QPolygonF points;
        for (const auto& p : c.points) points << centre(p.x, p.y);
        outline(QBrush(m_colour));
        m_painter.drawPolygon(points);
    }
    // Finds or builds the font. Callers keep the returned reference in m_font, which works because
    // inserting into a std::map does not move its existing entries.
    Font& fontFor(const output::FontDescription& d)
    {
        auto [it, added] = m_fonts.try_emplace(std::make_tuple(d.faceName, d.weight, d.height));
        if (added) {
            it->second.font = QFont(QString::fromStdString(d.faceName));
            it->second.font.setWeight(static_cast<QFont::Weight>(std::clamp(d.weight, 100, 900)));
            // Turns a cell height into an em size in whole numbers: 111 gives 100, and 100 gives
            // 90. The lower bound is there because Qt rejects pixel sizes of 0 or less.
            it->second.font.setPixelSize(std::max(1, d.height * 100 / 111));
            it->second.ascent = QFontMetrics(it->second.font, &m_writer).ascent();
            // Escapement is in tenths of a degree: 900 is 90 degrees.
            it->second.rotation = d.escapement / 10.0;
        }
        return it->second;
    }
    int width(const std::string& text)
    {
        auto [it, added] = m_font->widths.try_emplace(text);
        // Measured against the PDF writer, not the screen, so that the width is in the writer's
        // units.
        if (added)
            it->second = QFontMetrics(m_font->font, &m_writer)
                             .horizontalAdvance(QString::fromStdString(text));
        return it->second;
    }
    void text(const Call& c)
    {
        page();
        // Glyphs take their colour from the pen. The line width is not needed here; outline() sets
        // it again before the next shape.
        pen(QPen(m_colour));
        auto [it, added] = m_font->runs.try_emplace(c.text);
        if (added) {
            // Shaped as a single line for the PDF device. The glyph runs keep their positions
            // relative to the layout, so one cached entry serves wherever the text is drawn.
            QTextLayout layout(QString::fromStdString(c.text), m_font->font, &m_writer);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            it->second = line.glyphRuns();
        }
        // Turned texts share the turn; the anchor is carried into the turned system.
        QTransform turn;
        // Qt turns clockwise for positive angles when y runs downwards; the minus makes positive
        // rotations turn counter-clockwise.
        turn.rotate(-m_font->rotation);
        if (m_painter.transform() != turn) m_painter.setTransform(turn);
        // The painter will turn this point too, so it is turned back beforehand. At 90 degrees the
        // anchor (300, 200) becomes (-200, 300), which the painter's turn maps to (300, 200)
        // again.
        const QPointF origin = turn.inverted().map(QPointF(c.x1, c.y1));
        for (const QGlyphRun& run : it->second) m_painter.drawGlyphRun(origin, run);
    }

    QPdfWriter& m_writer;
    QPainter m_painter;
    QColor m_colour{0, 0, 0};
    int m_penWidth = 1;
    bool m_pageEnded = false;
    std::map<std::tuple<std::string, int, int>, Font> m_fonts;
    // Must stay below m_writer and m_fonts: members are initialised in declaration order and
    // fontFor uses both. It gives texts before the first font call a valid font.
    Font* m_font = &fontFor({100, 0, 0, 700, "Liberation Sans"});
};

// The counterpart of replayOnSurface for the same arguments: both replay the log recordedRun
// makes, so the two can be compared row by row.
void replayBare(benchmark::State& state)
{
    const auto calls =
        recordedRun(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double bytes = 0;
    for (auto _ : state) {
        QTemporaryFile file;
        file.open();
        QPdfWriter writer(&file);
        writer.setResolution(output::qt::PrinterDotsPerInch);
        // Zero margins put the origin at the corner of the sheet instead of inside a printable
        // area.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        BarePainter painter(writer);
        for (const Call& c : calls) painter.play(c);
        // Ending the painter completes the PDF, so it has to precede the flush and the size.
        painter.end();
        benchmark::DoNotOptimize(file.flush());
        bytes = double(file.size());
    }
    state.counters["pages"] = benchmark::Counter(
        double(pageCount(calls)) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_page"] = bytes / pageCount(calls);
}

// Arguments: layout and copies.
BENCHMARK(replayOnSurface)->Apply(replayedRuns);
BENCHMARK(replayBare)->Apply(replayedRuns);

// Times one preview drawing without a printer. Document and image are made once, outside the
// timing, and each iteration draws over the last.
void previewDrawing(benchmark::State& state)
{
    const int zoom = static_cast<int>(state.range(0));
    auto doc = exampleDocument(1);
    output::qt::ImageTarget window(1400, 2000);
    for (auto _ : state) {
        output::PrintRun run(doc, window.surface(), nullptr);
        run.preview.zoom = zoom;
        layouts::drawPreview(run);
        // constBits reads the pixels without making the image copy itself, and marks the drawing
        // as used so that it is not optimised away.
        benchmark::DoNotOptimize(window.image().constBits());
    }
}
// The argument is the zoom value, not a layout; the layout is fixed at 1.
BENCHMARK(previewDrawing)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
