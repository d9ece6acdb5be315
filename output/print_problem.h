#pragma once
// What can go wrong with printing and output, as kinds of core::Problem, and the one
// place that words them in German (the printers, the print job, the PDF and PNG files).
#include "core/problem.h"

#include <string>

namespace output {

enum class PrintProblem {
    // The run:
    NoPrinter,           // no printer is set up
    PrinterUnreachable,  // the printer went away; `value`: its name, or empty
    UnusableYear,        // the calendar year is no year 1..9999
    NoCopies,            // `value`: the copies as typed, not a number 1..MaxCopies
    NoPage,              // the layout has no page
    NothingPrinted,      // the run ended without a page
    // The system printer (`value`: the printer's name):
    NoDefaultPrinter,    // no default printer, or no print service
    DocumentNotPrinted,  // `value`: printer, `path`: the document's name; it went away
    PrinterRefused,      // `value`: printer, `path`: the document's name; painting failed
    ForeignDocument,     // a device the printer did not open (a programming error)
    // PDF and picture files (`path`: the folder or file):
    FolderNotCreated,    // the PDF folder cannot be made
    FolderMissing,       // the PDF file's folder does not exist
    FolderNotWritable,   // no file can be made in the folder
    NoFileInFolder,      // a file to write the PDF to cannot be made in the folder
    NoFreeName,          // `value`: the name wanted; every numbered form is taken
    PdfIncomplete,       // the PDF in the folder could not be written completely
    PdfNotWritten,       // the PDF file cannot be written
    PdfAlreadyFinished,  // the single PDF file is complete; no further document
    EmptyPdfNotWritten,  // no page was printed, so the file was not written
    ImageNotMade,        // the PNG picture could not be encoded
    // The printer setting (`value`: what KAL_PRINTER says):
    UnknownPrinterChoice,
};

// The problem of `kind` with its facts, worded.
core::Problem printProblem(PrintProblem kind, core::ProblemFacts facts = {});

}  // namespace output
