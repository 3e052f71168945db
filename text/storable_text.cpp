/*
 * Decides how a character from outside is stored in CP437. storable first looks for a direct code
 * and sends only the remaining letters through iconv, whose answer must consist of letters too.
 * The letter test and the transliteration share one locale object, so the program's own locale
 * does not change the result.
 */
#include "text/storable_text.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <memory>

namespace {

// Transliteration follows the tables of the C.UTF-8 locale, whatever locale
// the program runs in; the plain C locale transliterates almost nothing.
locale_t transliteration_locale() {
    // Created on the first call and kept. If the system lacks this locale it is null, is_letter
    // then answers false, and nothing is transliterated.
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

bool is_letter(char32_t ch) {
    locale_t locale = transliteration_locale();
    return locale ? iswalpha_l(static_cast<wint_t>(ch), locale) != 0 : false;
}

bool letter_code(unsigned char code) {
    return code >= 32 && code != 127 && is_letter(code < 128 ? code : cp437::to_unicode(code));
}

// iconv to CP437 with //TRANSLIT, in the transliteration locale.
Text transliterated(char32_t ch) {
    iconv_t converter = iconv_open("CP437//TRANSLIT", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return {};
    std::unique_ptr<void, int (*)(iconv_t)> owner(converter, iconv_close);
    locale_t locale = transliteration_locale();
    // uselocale switches the calling thread only; the old locale must be back before any return
    // below.
    locale_t before = locale ? uselocale(locale) : static_cast<locale_t>(nullptr);
    std::string in = cp437::encode_utf8(ch);
    char out[16];
    char* in_at = in.data();
    char* out_at = out;
    std::size_t in_left = in.size(), out_left = sizeof out;
    std::size_t result = iconv(converter, &in_at, &in_left, &out_at, &out_left);
    if (before) uselocale(before);
    // A transliteration counts as an inexact conversion and gives a positive result, so only -1 or
    // unread input is a failure.
    if (result == static_cast<std::size_t>(-1) || in_left != 0) return {};
    return Text::from_bytes(std::string_view(out, static_cast<std::size_t>(out_at - out)));
}

}  // namespace

namespace cp437 {

bool storable_code(unsigned char code) {
    return code >= 32 && code != 127;
}

std::optional<Storable> storable(char32_t ch) {
    if (ch < 128) {
        if (!storable_code(static_cast<unsigned char>(ch))) return std::nullopt;
        return Storable{Text(1, static_cast<char>(ch)), false};
    }
    int code = from_unicode(ch);
    if (code >= 0) {
        // A glyph can map to a control code: U+2665 is byte 3 and is refused here.
        if (!storable_code(static_cast<unsigned char>(code))) return std::nullopt;
        return Storable{Text(1, static_cast<char>(code)), false};
    }
    if (!is_letter(ch)) return std::nullopt;
    // What iconv gives must be letters itself: "?" stands for "no idea".
    Text text = transliterated(ch);
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char byte) { return letter_code(static_cast<unsigned char>(byte)); }))
        return std::nullopt;
    return Storable{text, true};
}

}  // namespace cp437
