#pragma once
// The allocation fields of the data files as stored.
#include <string>

#include "support/harness.h"

// A student's allocated project field: 3 bytes, blank before any allocation.
inline std::string allocated_project(const Harness& h, int student) {
    return h.student_record(student).substr(60, 3);
}

// A project's allocated count: 3 bytes, blank before any allocation.
inline std::string allocated_count(const Harness& h, int project) {
    return h.project_record(project).substr(100, 3);
}
