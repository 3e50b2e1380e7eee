/*
 * Turns the text of an XML model file into rapidxml nodes and reads elements, attributes and
 * numbers from them. The constructor brings the text to UTF-8, refuses zero bytes and deep
 * nesting, wraps the named lists as character data and only then parses. The parser leaves the
 * text unchanged, so names and values are views into it, without a terminating zero and with
 * entities as written. EachElement hides from its callers whether a list was parsed with the
 * document or is still text to be parsed in slices. NumberOf and NumberList work on plain views
 * and need no parser.
 */
#include "models/ModelXml.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>

#include "models/ModelText.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/FloatChars.h"

namespace trimensa {
namespace {

// The parser reads nested elements by recursion: a document nested deeper than any model is is
// refused before it is parsed, so that it cannot use up the stack.
constexpr int deepest = 200;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The code must be at most 0x10FFFF, the highest a surrogate pair in FromUtf16 can give. The first
// byte tells the length and each later one carries six bits: 0x20AC becomes E2 82 AC.
void PutUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 text (after its byte-order mark) as UTF-8; a lone surrogate becomes U+FFFD.
std::string FromUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() / 2);
    auto unit = [&](std::size_t at) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(text[at]);
        const auto second = static_cast<unsigned char>(text[at + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    // Steps by whole units of two bytes; an odd byte at the end is dropped.
    for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
        std::uint32_t code = unit(at);
        // A high surrogate with no unit after it fails the length test here and falls to the
        // branch below, which makes it U+FFFD.
        if (code >= 0xD800 && code < 0xDC00 && at + 3 < text.size()) {
            const std::uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                // The low half is then stepped over so that it is not read again as a lone one.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            } else {
                // Only the high half is replaced; the unit after it is read on its own in the next
                // round.
                code = 0xFFFD;
            }
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        PutUtf8(out, code);
    }
    return out;
}

// How deep the elements nest, at most: comments, character data, declarations and quoted
// attribute values are passed over, an element that closes itself counts nothing.
bool NestsDeeperThan(std::string_view text, int most) {
    int depth = 0;
    std::size_t at = 0;
    // An end that is not found moves to the end of the text, which stops the search; the parser is
    // left to report the damage.
    auto skipPast = [&](std::string_view end) {
        const std::size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("</")) {
            --depth;
            skipPast(">");
        } else if (rest.starts_with("<?")) {
            skipPast("?>");
        } else if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<!")) {
            skipPast(">");
        } else {
            // A '>' inside a quoted value does not end the tag, so quotes are followed. `last`
            // keeps the last character outside quotes that is not blank: a '/' there means that
            // the element closes itself and adds no depth.
            char quote = 0;
            char last = 0;
            ++at;
            for (; at < text.size(); ++at) {
                const char c = text[at];
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                } else if (!IsBlank(c)) {
                    last = c;
                }
            }
            // With `most` at 200, the 200th open element passes and the 201st ends the scan at
            // once.
            if (last != '/' && ++depth > most)
                return true;
        }
    }
    return false;
}

// The content of each element named in `lists` (no prefix) wrapped as character data, so that
// the parser makes one node of it; an element whose content holds character data or comments of
// its own is left as it is.
std::string WithListsAsText(std::string text, std::initializer_list<std::string_view> lists) {
    // Each name takes a pass of its own over the text as the pass before left it. `done` marks how
    // far the text has been copied to `wrapped`, `at` where the search goes on.
    for (std::string_view list : lists) {
        const std::string open = Concat({"<", list});
        const std::string close = Concat({"</", list});
        std::string wrapped;
        std::size_t done = 0, at = 0;
        while ((at = text.find(open, at)) != std::string::npos) {
            const std::size_t after = at + open.size();
            // The name must end here, or a longer name that begins the same way would be taken for
            // the list.
            if (after >= text.size() || !(IsBlank(text[after]) || text[after] == '>')) {
                at = after;
                continue;
            }
            const std::size_t headEnd = text.find('>', after);
            if (headEnd == std::string::npos || text[headEnd - 1] == '/') {
                at = after;
                continue;
            }
            // A list that never closes ends the pass; its text stays as it is, for the parser to
            // report.
            const std::size_t end = text.find(close, headEnd);
            if (end == std::string::npos)
                break;
            const std::string_view content(text.data() + headEnd + 1, end - headEnd - 1);
            // Character data cannot nest: a "]]>" in the content would end the wrapping early. A
            // list left alone needs no copying here, as `done` stays put and the next append takes
            // it along.
            if (content.find("<!") == std::string_view::npos &&
                content.find("]]>") == std::string_view::npos) {
                wrapped.append(text, done, headEnd + 1 - done);
                wrapped += "<![CDATA[";
                wrapped += content;
                wrapped += "]]>";
                // The closing tag is not copied yet; it opens the next piece, or the rest appended
                // after the loop.
                done = end;
            }
            at = end + close.size();
        }
        // Nothing was wrapped, since `done` otherwise lies past an opening tag; the text is kept
        // without a copy.
        if (done == 0)
            continue;
        wrapped.append(text, done, std::string::npos);
        text = std::move(wrapped);
    }
    return text;
}

// A slice of a list's text parsed at a time: the most bytes it holds, about.
constexpr std::size_t sliceBytes = std::size_t{1} << 20;

bool NameIs(std::string_view full, std::string_view name) {
    const std::size_t colon = full.rfind(':');
    return (colon == std::string_view::npos ? full : full.substr(colon + 1)) == name;
}

}  // namespace

// The order matters. UTF-16 is converted first because its plain letters hold zero bytes, which
// the next test refuses and which the parser would take for the end of the text.
XmlDocument::XmlDocument(std::string text, std::string_view format,
                         std::initializer_list<std::string_view> lists) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        text = FromUtf16(std::string_view(text).substr(2), text[0] == '\xFE');
    else if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    if (text.find('\0') != std::string::npos)
        throw ExitError{Concat({"it is not ", format, ": its text holds a zero byte"})};
    // Measured before the lists are wrapped, so that the elements inside them count too, although
    // EachElement parses them later.
    if (NestsDeeperThan(text, deepest))
        throw ExitError{
            Concat({"its XML elements nest more than ", std::to_string(deepest), " deep"})};
    // The text must be in its final place before parsing, because the nodes point into text_.
    text_ = lists.size() == 0 ? std::move(text) : WithListsAsText(std::move(text), lists);
    // Without a node for each text between elements, unless a list's text is kept as one.
    constexpr int flags = rapidxml::parse_non_destructive | rapidxml::parse_validate_closing_tags;
    // Under parse_no_data_nodes rapidxml makes no node for character data either, so the wrapped
    // lists would be lost; the flag is set only when there are none.
    try {
        if (lists.size() == 0)
            document_.parse<flags | rapidxml::parse_no_data_nodes>(text_.data());
        else
            document_.parse<flags>(text_.data());
    } catch (const rapidxml::parse_error& error) {
        const std::size_t at = static_cast<std::size_t>(error.where<char>() - text_.data());
        std::size_t line = 1;
        for (std::size_t i = 0; i < at && i < text_.size(); ++i)
            line += text_[i] == '\n';
        const std::string_view what = error.what();
        if (what.find("end of data") != std::string_view::npos)
            throw ExitError{Concat({"its XML ends in line ", std::to_string(line),
                                    " before its elements close (is it cut short?)"})};
        throw ExitError{Concat({"its XML is damaged in line ", std::to_string(line), ": ", what})};
    } catch (const std::bad_alloc&) {
        throw ExitError{"there is not memory enough to read its XML"};
    }
    // An empty text parses without an error and ends up here with no node. root() dereferences
    // root_ unchecked, so the constructor throws rather than leave it null.
    root_ = document_.first_node();
    while (root_ != nullptr && root_->type() != rapidxml::node_element)
        root_ = root_->next_sibling();
    if (root_ == nullptr)
        throw ExitError{Concat({"it is not ", format, ": it holds no XML element"})};
}

std::string_view LocalName(const XmlNode& node) {
    const std::string_view full(node.name(), node.name_size());
    const std::size_t colon = full.rfind(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// Looks at direct children only, not deeper, and passes over nodes that are not elements.
const XmlNode* Child(const XmlNode& parent, std::string_view name) {
    for (const XmlNode* node = parent.first_node(); node != nullptr; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element && LocalName(*node) == name)
            return node;
    }
    return nullptr;
}

const XmlNode* Next(const XmlNode& node, std::string_view name) {
    for (const XmlNode* next = node.next_sibling(); next != nullptr; next = next->next_sibling()) {
        if (next->type() == rapidxml::node_element && LocalName(*next) == name)
            return next;
    }
    return nullptr;
}

std::optional<std::string_view> Attribute(const XmlNode& node, std::string_view name) {
    for (const rapidxml::xml_attribute<char>* attribute = node.first_attribute();
         attribute != nullptr; attribute = attribute->next_attribute()) {
        if (NameIs({attribute->name(), attribute->name_size()}, name))
            return std::string_view(attribute->value(), attribute->value_size());
    }
    return std::nullopt;
}

std::string_view Text(const XmlNode& node) {
    return {node.value(), node.value_size()};
}

// For a list kept as text, a node given to `each` lives only until its slice is done, so `each`
// must copy what it wants to keep.
void EachElement(const XmlNode& list, std::string_view name,
                 const std::function<void(const XmlNode&)>& each) {
    // A character data child marks a list kept as text; without one, its elements are already
    // nodes of the document.
    const XmlNode* data = list.first_node();
    while (data != nullptr && data->type() != rapidxml::node_cdata)
        data = data->next_sibling();
    if (data == nullptr) {
        for (const XmlNode* node = Child(list, name); node; node = Next(*node, name))
            each(*node);
        return;
    }
    std::string_view content(data->value(), data->value_size());
    const std::string start = Concat({"<", name});
    std::string slice;
    while (!content.empty()) {
        std::size_t cut = content.size();
        if (content.size() > sliceBytes) {
            // Cuts before the first element start at or past sliceBytes, so that no element is
            // split: 3 MiB of short elements make three slices. This relies on no element nested
            // in an entry having a name that begins with `name`. When no start is found, the rest
            // is one slice.
            cut = content.find(start, sliceBytes);
            if (cut == std::string_view::npos)
                cut = content.size();
        }
        // The added element gives the slice a single root, under which Child and Next find the
        // entries.
        slice = Concat({"<list>", content.substr(0, cut), "</list>"});
        content.remove_prefix(cut);
        rapidxml::xml_document<char> document;
        constexpr int flags = rapidxml::parse_non_destructive | rapidxml::parse_no_data_nodes |
                              rapidxml::parse_validate_closing_tags;
        try {
            document.parse<flags>(slice.data());
        } catch (const rapidxml::parse_error& error) {
            throw ExitError{
                Concat({"its XML is damaged in its <", LocalName(list), ">: ", error.what()})};
        }
        const XmlNode* root = document.first_node();
        for (const XmlNode* node = root ? Child(*root, name) : nullptr; node;
             node = Next(*node, name))
            each(*node);
    }
}

std::optional<double> NumberOf(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::string digits(text);
    if (digits.starts_with('+'))
        digits.erase(0, 1);
    // Only the first comma becomes a point, and only when there is no point: "1,5" is 1.5, while
    // "1.234,5" and "1,234,5" keep a comma, stop the parse early and give nothing.
    if (digits.find('.') == std::string::npos) {
        const std::size_t comma = digits.find(',');
        if (comma != std::string::npos)
            digits[comma] = '.';
    }
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = FloatFromChars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Takes the next run of characters that are not blank off the front of text_; it is empty only
// when nothing but blanks is left.
std::string_view NumberList::word() {
    std::size_t start = 0;
    while (start < text_.size() && IsBlank(text_[start]))
        ++start;
    std::size_t end = start;
    while (end < text_.size() && !IsBlank(text_[end]))
        ++end;
    const std::string_view found = text_.substr(start, end - start);
    text_.remove_prefix(end);
    return found;
}

// The common case is parsed straight from the view; only a word that fails goes through NumberOf,
// which copies it. At the end of the list `value` is left as it was.
bool NumberList::next(double& value, std::string_view what) {
    std::string_view digits = word();
    if (digits.empty())
        return false;
    const std::string_view written = digits;
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = FloatFromChars(digits.data(), end, value);
    if (error == std::errc() && stop == end && std::isfinite(value))
        return true;
    // Some tools write their numbers with a decimal comma.
    const std::optional<double> slow = NumberOf(written);
    if (!slow)
        throw ExitError{Concat({what, " holds '", Shown(written), "', not a number"})};
    value = *slow;
    return true;
}

// Whole numbers only: "-1", "+1" and "1.0" are refused, as is 4294967296, one past the limit.
// Whether the mesh has such a vertex is not checked here.
bool NumberList::nextIndex(std::size_t& value, std::string_view what) {
    const std::string_view digits = word();
    if (digits.empty())
        return false;
    std::uint64_t whole = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, whole);
    if (error != std::errc() || stop != end || whole > 0xFFFFFFFFu)
        throw ExitError{Concat({what, " holds '", Shown(digits), "', not a vertex number"})};
    value = static_cast<std::size_t>(whole);
    return true;
}

}  // namespace trimensa
