#pragma once
// Reads an SVG file back with expat for the chart tests: whether it is well-formed XML, and its
// elements in document order with their attributes and text.

#include <expat.h>

#include <map>
#include <string>
#include <vector>

struct SvgElement {
  std::string tag;
  std::map<std::string, std::string> attributes;
  std::string text;  // the character data directly inside the element

  std::string Attribute(const std::string& name) const {
    const auto it = attributes.find(name);
    return it == attributes.end() ? std::string() : it->second;
  }
  double Number(const std::string& name) const { return std::stod(Attribute(name)); }
};

struct SvgDocument {
  bool wellFormed = false;
  std::string error;                 // expat's message and line when not well-formed
  std::vector<SvgElement> elements;  // in document order
  std::vector<size_t> parents;       // index of each element's parent; the root has its own

  // The elements with this tag whose class attribute is exactly cls.
  std::vector<const SvgElement*> Find(const std::string& tag, const std::string& cls) const {
    std::vector<const SvgElement*> found;
    for (const SvgElement& e : elements) {
      if (e.tag == tag && e.Attribute("class") == cls) found.push_back(&e);
    }
    return found;
  }
  // The text of the first child with this tag of elements[index], or "".
  std::string ChildText(size_t index, const std::string& tag) const {
    for (size_t i = index + 1; i < elements.size(); ++i) {
      if (parents[i] == index && elements[i].tag == tag) return elements[i].text;
    }
    return {};
  }
  size_t IndexOf(const SvgElement* e) const { return static_cast<size_t>(e - elements.data()); }
};

inline SvgDocument ReadSvg(const std::string& xml) {
  struct State {
    SvgDocument doc;
    std::vector<size_t> open;
  } state;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& s = *static_cast<State*>(data);
        SvgElement e{name, {}, {}};
        for (size_t i = 0; attributes[i] != nullptr; i += 2) {
          e.attributes[attributes[i]] = attributes[i + 1];
        }
        const size_t index = s.doc.elements.size();
        s.doc.parents.push_back(s.open.empty() ? index : s.open.back());
        s.doc.elements.push_back(std::move(e));
        s.open.push_back(index);
      },
      [](void* data, const XML_Char*) { static_cast<State*>(data)->open.pop_back(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto& s = *static_cast<State*>(data);
    if (!s.open.empty())
      s.doc.elements[s.open.back()].text.append(text, static_cast<size_t>(length));
  });
  const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  if (!ok) {
    state.doc.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                      std::to_string(XML_GetCurrentLineNumber(parser));
  }
  state.doc.wellFormed = ok;
  XML_ParserFree(parser);
  return std::move(state.doc);
}
