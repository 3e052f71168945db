#pragma once
// The codes of a wish round: the student codes printed on the slips and the
// teacher token. Letters and digits that are easily confused (I, O, 0, 1)
// never appear. The round keeps no code, only HMAC-SHA256(round key, code),
// so what is in the round folder does not let anyone log in.
//
// The web server calls: normalised_code for what a student typed (then
// Round::student_for_code), shown_code to show a replacement code once.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// 32 characters, so one random byte's low five bits pick one without bias.
inline constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr int kCodeLength = 8;
inline constexpr int kTokenLength = 16;

using RoundKey = std::array<unsigned char, 32>;
using CodeHash = std::array<unsigned char, 32>;

// Bytes from the system's random source (getrandom); throws std::runtime_error.
void random_bytes(unsigned char* bytes, std::size_t count);
RoundKey random_key();
// `length` characters of the alphabet.
std::string random_code(int length = kCodeLength);

// In groups of four with dashes: "YH6Y-6CRP".
std::string shown_code(std::string_view code);
// What was typed, in any case, with or without dashes and blanks: the code
// in upper case, or none when it is not `length` characters of the alphabet.
std::optional<std::string> normalised_code(std::string_view typed, int length = kCodeLength);

CodeHash code_hash(const RoundKey& key, std::string_view code);
// Constant time, so the time taken tells nothing of where they differ.
bool same_hash(const CodeHash& a, const CodeHash& b);

std::string hex_text(const unsigned char* bytes, std::size_t count);
template <std::size_t N>
std::string hex_text(const std::array<unsigned char, N>& bytes) {
    return hex_text(bytes.data(), N);
}
// 64 hexadecimal digits, or none.
std::optional<CodeHash> hash_from_hex(std::string_view text);
