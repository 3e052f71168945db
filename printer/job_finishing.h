#pragma once
// What SELVA-TRIX does with every job once a list ends, also one given up
// part-way: the PDF and the text file beside it, then the PDF to the send
// command of printer.conf when one is set.
#include <filesystem>

#include "printer/printer.h"

// Throws JobNotFinished, with a line for the screen, when a file cannot be
// written, printer.conf cannot be read or the send command fails; the job
// file and what was rendered stay, and send.log in the job's folder says why.
void finish_printed_job(const PrintedJob& job, const std::filesystem::path& root);

// Has the printer finish every job this way; its drive root holds printer.conf.
void finish_jobs_with_pdf_and_text(Printer& printer);
