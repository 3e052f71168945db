#pragma once
// The sheets of a job as UTF-8 text a person reads in any editor: one line
// per printed line, no control codes, one form feed between sheets.
#include <string>
#include <vector>

#include "printer/job_pages.h"

std::string plain_text(const std::vector<PrintedPage>& pages);
