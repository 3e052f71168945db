/*
 * Builds the HTML of the pages as strings: the frame with its built-in style sheet, and small
 * pieces for its body. Plain text passes through one escaping function before it is set between
 * tags or into an attribute. Finished pieces are joined as they are, so each text must be escaped
 * exactly once, at the point where it enters the markup.
 */
#include "web/html.h"

namespace {

// Large text and touch targets on a phone; a wider screen keeps a readable
// line length. Colours meet the contrast a pupil in sunlight needs.
constexpr const char* kStyle = R"(
*{box-sizing:border-box}
html{font-size:100%}
body{margin:0;font-family:system-ui,sans-serif;font-size:1.125rem;line-height:1.5;color:#1a1a1a;background:#fff}
main{max-width:42rem;margin:0 auto;padding:1rem}
h1{font-size:1.5rem;margin:.5rem 0 1rem}
h2{font-size:1.25rem;margin:1.5rem 0 .5rem}
label{display:block;font-weight:600;margin:1rem 0 .25rem}
input,select,button{font:inherit;min-height:44px;width:100%;padding:.5rem;border:2px solid #555;border-radius:6px;background:#fff;color:#1a1a1a}
button{background:#0b5394;color:#fff;border-color:#0b5394;font-weight:600;margin-top:1rem;cursor:pointer}
button.second{background:#fff;color:#0b5394}
form.inline{display:inline}
.card{border:1px solid #888;border-radius:8px;padding:.75rem;margin:.75rem 0}
.card h3{font-size:1.125rem;margin:0 0 .25rem}
.card p{margin:.25rem 0}
.status{border-left:6px solid #1d7a1d;background:#eef7ee;padding:.75rem;margin:1rem 0}
.alert{border-left:6px solid #b00020;background:#fdecee;padding:.75rem;margin:1rem 0}
.bar{height:1rem;background:#ddd;border-radius:4px;overflow:hidden}
.bar span{display:block;height:100%;background:#0b5394}
table{border-collapse:collapse;width:100%}
th,td{text-align:left;padding:.3rem;border-bottom:1px solid #bbb;vertical-align:top;overflow-wrap:anywhere}
caption{text-align:left;margin-bottom:.5rem}
.card h3,.card p{overflow-wrap:anywhere}
a{color:#0b5394}
@media (min-width:60rem){main{max-width:60rem}}
)";

}  // namespace

// Both kinds of quote are replaced too, so the result also fits inside a quoted attribute. Going
// byte by byte is sound for UTF-8, because the bytes of a multi-byte character are all 128 or
// above and match none of the cases. Escaping a result again would show the entities as text,
// since their ampersands would be replaced.
std::string escaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string html_text(const Text& text) {
    // The order matters: blanks are trimmed while the text is still in code page 437, and escaping
    // comes last, on the UTF-8 that the page declares.
    return escaped(cp437::to_utf8(trim_left(trim_right(text))));
}

// The title is plain text and is escaped here; the body is taken as ready markup, so the caller
// must have escaped any text in it.
std::string html_page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           escaped(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<main>\n" + body +
           "</main>\n</body>\n</html>\n";
}

std::string token_field(const std::string& token) {
    return "<input type=\"hidden\" name=\"token\" value=\"" + escaped(token) + "\">";
}

std::string message_html(const Message& message) {
    // With no text there is no paragraph at all, so callers can add the result without a test.
    if (message.text.empty()) return "";
    // The first part is made a std::string because two character pointers cannot be added. The
    // alert flag picks the colour class and the role together; screen readers announce an alert at
    // once and a status when they are idle.
    return std::string("<p class=\"") + (message.alert ? "alert\" role=\"alert\">" : "status\" role=\"status\">") +
           escaped(message.text) + "</p>\n";
}
