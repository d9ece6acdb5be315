// Speed of the birthday import: an address book (vCard 3.0, as phones export it) and a
// calendar of yearly events (iCalendar) of N entries, read and merged into a day-info
// text. Run from the build folder:
//   bench/import_bench
// The "entries" counter gives entries per second; the import must grow linearly with N.
#include "exchange/day_info_import.h"
#include "exchange/ical_reader.h"
#include "exchange/vcard_reader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The user's own lines, in both date forms, as the bundled example has them.
const char UserText[] = "03.01. Geburtstag Oma Hilde\r\n14.2 Valentinstag\r\n21.03.1988 "
                        "Geburtstag Jonas\r\n9.5. Muttertag\r\n24.11 Namenstag Flora";

// Names and dates spread over the year; every 50th name carries letters beyond
// Windows-1252 and every 200th a character without a Latin form.
std::string nameOf(int i)
{
    std::string name = "Vorname" + std::to_string(i) + " Müller-Lüdenscheidt";
    if (i % 50 == 0) name += " Wałęsa";
    if (i % 200 == 0) name += " 王";
    return name;
}

std::string addressBook(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int month = 1 + i % 12;
        const int day = 1 + (i / 12) % 28;
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1930 + i % 90, month, day);
        text += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + nameOf(i) + "\r\nN:Müller;Vorname" +
                std::to_string(i) + ";;;\r\nTEL;TYPE=CELL:+49 170 " + std::to_string(1000000 + i) +
                "\r\nBDAY:" + date + "\r\nEND:VCARD\r\n";
    }
    return text;
}

std::string yearlyCalendar(int count)
{
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bank//Bench//DE\r\n";
    for (int i = 0; i < count; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", 1950 + i % 70, 1 + i % 12,
                      1 + (i / 12) % 28);
        text += "BEGIN:VEVENT\r\nUID:e" + std::to_string(i) +
                "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:" + date +
                "\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Geburtstag " + nameOf(i) + "\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

void finish(benchmark::State& state, std::size_t bytes)
{
    state.counters["entries"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_VCardImport(benchmark::State& state)
{
    const std::string file = addressBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = UserText;
        const auto report = exchange::importDayInfo(text, exchange::readVCardEntries(file));
        benchmark::DoNotOptimize(report.addedLines.size());
    }
    finish(state, file.size());
}

void BM_ICalendarImport(benchmark::State& state)
{
    const std::string file = yearlyCalendar(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = UserText;
        const auto report =
            exchange::importDayInfo(text, exchange::readICalendarEntries(file, 2027));
        benchmark::DoNotOptimize(report.addedLines.size());
    }
    finish(state, file.size());
}

// The merge alone, with entries already read: the part that once grew with the square.
void BM_MergeOnly(benchmark::State& state)
{
    const std::vector<exchange::DatedEntry> entries =
        exchange::readVCardEntries(addressBook(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::string text = UserText;
        benchmark::DoNotOptimize(exchange::importDayInfo(text, entries).addedLines.size());
    }
    finish(state, 0);
}

}  // namespace

BENCHMARK(BM_VCardImport)->Arg(2500)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ICalendarImport)->Arg(2500)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeOnly)->Arg(2500)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
