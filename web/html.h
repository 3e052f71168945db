#pragma once
// The pages' HTML: every text from a record escaped, one frame for all pages
// (German, phone first, readable without zooming, nothing from outside).
#include <string>
#include <string_view>

#include "text/cp437.h"

struct Message {
    std::string text;    // UTF-8, plain text
    bool alert = false;  // a refusal; else a status
};

std::string escaped(std::string_view utf8);
// A record's text (code page 437, blank-padded) as escaped UTF-8.
std::string html_text(const Text& text);
// The whole document: `title` is plain text, `body` HTML.
std::string html_page(const std::string& title, const std::string& body);
// A hidden field with the session's form token.
std::string token_field(const std::string& token);
// A message in its role: alert for a refusal, status otherwise; empty for none.
std::string message_html(const Message& message);
