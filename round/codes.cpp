/*
 * Makes the secrets of a round from the system's random source and turns codes between their
 * printed, typed and stored forms. A typed code has to pass through normalised_code before
 * code_hash, because the hash is taken over the bare characters in upper case; same_hash then
 * compares the result. hex_text and hash_from_hex carry hashes to and from text.
 */
#include "round/codes.h"

#include <gnutls/crypto.h>
#include <gnutls/gnutls.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

void random_bytes(unsigned char* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        // getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from done until the buffer is full.
        ssize_t got = getrandom(bytes + done, count - done, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error("Das System gibt keine Zufallszahlen.");
        done += static_cast<std::size_t>(got);
    }
}

RoundKey random_key() {
    RoundKey key;
    random_bytes(key.data(), key.size());
    return key;
}

std::string random_code(int length) {
    static_assert(kCodeAlphabet.size() == 32);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    random_bytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    // The low five bits give an index from 0 to 31: byte 201 gives 9, which is K.
    for (char& ch : bytes) ch = kCodeAlphabet[static_cast<unsigned char>(ch) & 31];
    return bytes;
}

std::string shown_code(std::string_view code) {
    std::string shown;
    for (std::size_t i = 0; i < code.size(); ++i) {
        // Dashes stand only between groups: 8 characters get one, 16 get three.
        if (i > 0 && i % 4 == 0) shown += '-';
        shown += code[i];
    }
    return shown;
}

std::optional<std::string> normalised_code(std::string_view typed, int length) {
    std::string code;
    for (char ch : typed) {
        if (ch == '-' || ch == ' ' || ch == '\t') continue;
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (kCodeAlphabet.find(ch) == std::string_view::npos) return std::nullopt;
        code += ch;
        // Stops at the first character too many, so a long input does not build up a long string.
        if (code.size() > static_cast<std::size_t>(length)) return std::nullopt;
    }
    if (code.size() != static_cast<std::size_t>(length)) return std::nullopt;
    return code;
}

CodeHash code_hash(const RoundKey& key, std::string_view code) {
    CodeHash hash;
    if (gnutls_hmac_fast(GNUTLS_MAC_SHA256, key.data(), key.size(), code.data(), code.size(), hash.data()) != 0)
        throw std::runtime_error("HMAC-SHA256 ist nicht verfügbar.");
    return hash;
}

bool same_hash(const CodeHash& a, const CodeHash& b) {
    return gnutls_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string hex_text(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

std::optional<CodeHash> hash_from_hex(std::string_view text) {
    CodeHash hash;
    if (text.size() != hash.size() * 2) return std::nullopt;
    // Takes small letters only, as hex_text writes them: "3f" gives 3 * 16 + 15 = 63.
    auto digit = [](char ch) {
        return ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
    };
    for (std::size_t i = 0; i < hash.size(); ++i) {
        int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        hash[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return hash;
}
