// Member documentation composed from a summary, the member's signature, a glossary of
// parameter descriptions and its result, so that every module reads in one style.
#pragma once

#include <string>
#include <vector>

namespace rt {

// One parameter description: "job_id (:obj:`str`): Job ID.". A type of plain words
// ("str", "list or str") is marked up as objects; one holding a role (":py:class:`...`")
// is used as it stands.
struct Term {
    const char* name;
    const char* type;
    const char* text;
};

using Glossary = std::vector<Term>;

struct Doc {
    const char* summary = nullptr;        // the first line; nullptr: no documentation at all
    const char* note = nullptr;           // paragraphs after the summary, lines split by '\n'
    const char* returns_class = nullptr;  // "An instance of :py:class:`<module>.<class>`."
    const char* returns = nullptr;        // a Returns text of its own
    std::vector<Term> args;               // descriptions that only this member gives
    const Glossary* terms = nullptr;      // its group's descriptions, read before the module's
    const char* text = nullptr;           // a complete documentation string, used as it stands

    Doc() = default;
    // A text given whole, or none (nullptr).
    Doc(const char* whole) : text(whole) {}  // NOLINT: a plain string is the whole text
};

// What a module adds to every member's documentation: its name in cross-references
// ("hly_api") and the descriptions of the parameters its members share.
struct DocStyle {
    const char* module = nullptr;
    const Glossary* glossary = nullptr;
};

// The documentation of `member` with the parameters of `signature` (self excluded), its
// sections indented by `indent` spaces as in a class (8) or module (4) body. A parameter that
// neither the member, its group nor the module describes is a build fault (logic_error).
// Returns false, leaving `out` alone, for a member without documentation.
bool compose_doc(const Doc& doc, const char* member, const char* signature,
                 const DocStyle& style, int indent, std::string& out);

}  // namespace rt
