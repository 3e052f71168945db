/*
 * Puts students in order by class, surname or first name and returns their numbers, counted from
 * 1, without moving the records. Each student gets a plain key of three joined fields. The plain
 * order runs these through the quicksort in sort_index; the German order sorts by a second, folded
 * key and uses the plain one only to break ties.
 */
#include "data/student_order.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Fields in the order of the mode.
std::array<const Text*, 3> fields_of(const StudentRecord& student, SortMode mode) {
    // The pointers lead into the given record and are good only as long as it lives.
    switch (mode) {
        case SortMode::Class:
            return {&student.class_field, &student.surname, &student.first_name};
        case SortMode::FirstName:
            return {&student.first_name, &student.surname, &student.class_field};
        case SortMode::Name:
            break;
    }
    return {&student.surname, &student.first_name, &student.class_field};
}

// A code page 437 byte as the dictionary sees it.
std::string_view folded(unsigned char byte) {
    static const std::array<std::string_view, 128> high = [] {
        // Codes not set below keep an empty view, which tells german_sort_key to use the byte as
        // it is.
        std::array<std::string_view, 128> table{};
        auto set = [&](unsigned char code, std::string_view letters) { table[code - 0x80] = letters; };
        for (unsigned char code : {0x84, 0x8E, 0x83, 0x85, 0x86, 0x8F, 0xA0}) set(code, "a");  // ä Ä â à å Å á
        for (unsigned char code : {0x94, 0x99, 0x93, 0x95, 0xA2}) set(code, "o");              // ö Ö ô ò ó
        for (unsigned char code : {0x81, 0x9A, 0x96, 0x97, 0xA3}) set(code, "u");              // ü Ü û ù ú
        for (unsigned char code : {0x82, 0x90, 0x88, 0x89, 0x8A}) set(code, "e");              // é É ê ë è
        for (unsigned char code : {0x8B, 0x8C, 0x8D, 0xA1}) set(code, "i");                    // ï î ì í
        for (unsigned char code : {0x91, 0x92}) set(code, "ae");                               // æ Æ
        set(0x87, "c");                                                                        // ç
        set(0x80, "c");                                                                        // Ç
        set(0x98, "y");                                                                        // ÿ
        for (unsigned char code : {0xA4, 0xA5}) set(code, "n");                                // ñ Ñ
        set(0xE1, "ss");                                                                       // ß
        return table;
    }();
    // Static because the views returned below point into this array and must outlive the call.
    static const std::array<char, 128> low = [] {
        std::array<char, 128> table{};
        for (int code = 0; code < 128; ++code)
            table[code] = static_cast<char>(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
        return table;
    }();
    if (byte < 0x80) return std::string_view(&low[byte], 1);
    return high[byte - 0x80];
}

}  // namespace

Text sort_key(const StudentRecord& student, SortMode mode) {
    std::array<const Text*, 3> fields = fields_of(student, mode);
    return *fields[0] + *fields[1] + *fields[2];
}

void sort_index(const std::vector<Text>& keys, std::vector<int>& index) {
    const auto key = [&](long position) -> const Text& {
        return keys[static_cast<std::size_t>(index[static_cast<std::size_t>(position)] - 1)];
    };
    const long n = static_cast<long>(index.size());
    // An empty index would otherwise queue the range 0 to -1 and read a pivot that does not exist.
    if (n == 0) return;
    std::vector<std::pair<long, long>> stack;
    stack.reserve(static_cast<std::size_t>(n));
    stack.emplace_back(0, n - 1);
    while (!stack.empty()) {
        auto [low, high] = stack.back();
        stack.pop_back();
        do {
            long i = low;
            long j = high;
            // With keys C, A, B and index 1, 2, 3 the pivot is A: the first pass swaps to 2, 1, 3
            // and queues positions 1 to 2, whose pass gives 2, 3, 1.
            const Text pivot = key((low + high) / 2);
            do {
                while (key(i) < pivot) ++i;
                while (pivot < key(j)) --j;
                // Both scans also stop at keys equal to the pivot, so equal keys change places:
                // two students with the same key come out as 2, 1. Replacing this with a stable
                // sort would change the order of such students.
                if (j >= i) {
                    std::swap(index[static_cast<std::size_t>(i)], index[static_cast<std::size_t>(j)]);
                    ++i;
                    --j;
                }
            } while (j >= i);
            // The right part waits on the stack while the loop goes on with the left one; a part
            // of one element needs no pass.
            if (high > i) stack.emplace_back(i, high);
            high = j;
        } while (high > low);
    }
}

Text german_sort_key(const StudentRecord& student, SortMode mode) {
    std::string key;
    for (const Text* field : fields_of(student, mode)) {
        std::string folded_field;
        for (char ch : *field) {
            std::string_view letters = folded(static_cast<unsigned char>(ch));
            folded_field.append(letters.empty() ? std::string_view(&ch, 1) : letters);
        }
        // For an all-blank field the search gives npos, and npos + 1 wraps to 0, so the whole
        // field is erased.
        folded_field.erase(folded_field.find_last_not_of(' ') + 1);
        // The byte 1 sorts below blanks and letters, so a shorter name comes before a longer one
        // that starts with it, whatever the next field holds: "mai" before "maier".
        key += folded_field + '\x01';
    }
    return Text::from_bytes(key);
}

std::vector<int> sorted_students(const std::vector<StudentRecord>& students, SortMode mode, bool german) {
    std::vector<Text> keys;
    keys.reserve(students.size());
    for (const StudentRecord& student : students) keys.push_back(sort_key(student, mode));
    std::vector<int> index(students.size());
    // Numbers start at 1, which is why key and at subtract 1.
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int>(i + 1);
    if (!german) {
        sort_index(keys, index);
        return index;
    }
    std::vector<Text> dictionary;
    dictionary.reserve(students.size());
    for (const StudentRecord& student : students) dictionary.push_back(german_sort_key(student, mode));
    auto at = [](const std::vector<Text>& table, int number) -> const Text& {
        return table[static_cast<std::size_t>(number - 1)];
    };
    // Different spellings can fold to one key, as ä and a do; the plain keys then decide, and last
    // the student number. That leaves no ties, so the result is fixed although std::sort is not
    // stable.
    std::sort(index.begin(), index.end(), [&](int a, int b) {
        if (at(dictionary, a) != at(dictionary, b)) return at(dictionary, a) < at(dictionary, b);
        if (at(keys, a) != at(keys, b)) return at(keys, a) < at(keys, b);
        return a < b;
    });
    return index;
}
