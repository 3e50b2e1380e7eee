#pragma once
// The XML of the model formats written as XML (COLLADA, 3MF, AMF), read by rapidxml: a document
// parsed from its own copy of the text, elements found by their names without a namespace's
// prefix, and the numbers their texts and attributes hold. Only models/ sees the parser.

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace trimensa {

using XmlNode = rapidxml::xml_node<char>;

// A parsed document. Its text is kept for as long as the nodes point into it.
class XmlDocument {
  public:
    // Reads UTF-8 (a byte-order mark passed over) or UTF-16 with its byte-order mark. Throws
    // ExitError saying what is wrong with the XML; `format` names what the file should be. The
    // content of each element named in `lists` (a mesh's long lists of vertices and triangles)
    // is kept as text, its elements parsed a slice at a time by EachElement: a parsed element
    // costs some hundred bytes, several times its text.
    XmlDocument(std::string text, std::string_view format,
                std::initializer_list<std::string_view> lists = {});
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The document's first element.
    const XmlNode& root() const { return *root_; }

  private:
    std::string text_;
    rapidxml::xml_document<char> document_;
    const XmlNode* root_ = nullptr;
};

// The element's name after its namespace's prefix ("p:object" is "object").
std::string_view LocalName(const XmlNode& node);

// The first element in `parent` named `name` (nullptr when none), and the next after `node`.
const XmlNode* Child(const XmlNode& parent, std::string_view name);
const XmlNode* Next(const XmlNode& node, std::string_view name);

// The value of the attribute named `name` (its prefix passed over), when there is one.
std::optional<std::string_view> Attribute(const XmlNode& node, std::string_view name);

// The element's text.
std::string_view Text(const XmlNode& node);

// Calls `each` with every element named `name` in `list`: parsed with the document, or a slice
// of its text at a time where the document keeps its content as text. Throws ExitError where a
// slice's XML is damaged.
void EachElement(const XmlNode& list, std::string_view name,
                 const std::function<void(const XmlNode&)>& each);

// The number a text holds, blanks around it allowed, a decimal comma taken as a point; nothing
// when it holds no finite number or more than one.
std::optional<double> NumberOf(std::string_view text);

// The numbers of a text apart by blanks, one at a time.
class NumberList {
  public:
    explicit NumberList(std::string_view text) : text_(text) {}
    // The next number into `value`; false at the end. Throws ExitError, saying `what` holds a
    // word that is no number, on one.
    bool next(double& value, std::string_view what);
    bool nextIndex(std::size_t& value, std::string_view what);

  private:
    std::string_view word();
    std::string_view text_;
};

}  // namespace trimensa
