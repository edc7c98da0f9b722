/*
 * Composes a member's documentation string in the sections summary, note, Args and Returns. The
 * signature decides which parameters are listed and in what order, while the descriptions come
 * from tables searched from the most specific to the most general. The helpers only produce markup
 * and share no state. The result is built in a local string and reaches the caller's string only
 * on success.
 */
#include "runtime/doc.hpp"

#include "runtime/signature.hpp"

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace rt {

namespace {

// The table may be nullptr, as for a member without a group. If a name occurs twice, the first
// entry wins.
const Term* find(const std::vector<Term>* terms, const std::string& name) {
    if (!terms) return nullptr;
    for (const Term& term : *terms)
        if (name == term.name) return &term;
    return nullptr;
}

// "list or str" -> ":obj:`list` or :obj:`str`"; a type that holds its own markup stays.
std::string type_markup(const char* type) {
    if (std::strchr(type, '`')) return type;
    std::string out, text(type);
    size_t start = 0;
    while (true) {
        // For "list or str" the first cut is at 4, so "list" is marked up and the scan resumes at
        // 8; then no cut is found, the rest is taken and the loop ends.
        size_t cut = text.find(" or ", start);
        if (!out.empty()) out += " or ";
        out += ":obj:`" + text.substr(start, cut == std::string::npos ? cut : cut - start) + "`";
        if (cut == std::string::npos) return out;
        start = cut + 4;
    }
}

// Accepts upper-case letters, digits and underscores after an upper-case first letter: MAX_2
// passes, None and 10 do not. The casts are needed because the character tests are undefined for
// negative char values.
bool is_constant_name(const std::string& text) {
    if (text.empty() || !std::isupper(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text)
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
              c == '_'))
            return false;
    return true;
}

std::string default_markup(const std::string& text, const DocStyle& style) {
    if (is_constant_name(text))
        return ":py:const:`" + std::string(style.module) + "." + text + "`";
    return "``" + text + "``";
}

// Every line ends in a newline, the last one included. Empty lines get no indent, so paragraph
// breaks carry no trailing spaces.
void add_lines(std::string& out, const char* text, const std::string& indent) {
    const char* line = text;
    while (true) {
        const char* end = std::strchr(line, '\n');
        size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
        if (length) out += indent;
        out.append(line, length);
        out += '\n';
        if (!end) return;
        line = end + 1;
    }
}

}  // namespace

bool compose_doc(const Doc& doc, const char* member, const char* signature,
                 const DocStyle& style, int indent, std::string& out) {
    // A complete text overrides all other fields and is not indented or checked against the
    // signature.
    if (doc.text) {
        out = doc.text;
        return true;
    }
    if (!doc.summary) return false;
    const std::string section(static_cast<size_t>(indent), ' ');
    const std::string entry = section + "    ";

    std::string text = doc.summary;
    // Remembers the summary's length so that the end of the function can tell whether any section
    // was added.
    const size_t summary_only = text.size();
    text += "\n";
    if (doc.note) {
        text += "\n";
        add_lines(text, doc.note, section);
    }
    std::vector<Parameter> parameters = split_signature(signature);
    if (!parameters.empty()) {
        text += "\n" + section + "Args:\n";
        for (const Parameter& parameter : parameters) {
            // The member's own description wins over its group's, and that over the module's
            // glossary, so a shared wording can be replaced for one member.
            const Term* term = find(&doc.args, parameter.name);
            if (!term) term = find(doc.terms, parameter.name);
            if (!term) term = find(style.glossary, parameter.name);
            // A parameter without a description stops the composition, so a new one in a signature
            // needs an entry in one of the three tables.
            if (!term)
                throw std::logic_error(std::string("no description of parameter ") +
                                       parameter.name + " of " + member);
            text += entry + parameter.name + " (" + type_markup(term->type);
            // A str parameter limit with default 10 and text "Page size." reads: limit
            // (:obj:`str`, optional): Page size. Default: ``10``.
            if (parameter.has_default) text += ", optional";
            text += "):";
            if (*term->text) text += std::string(" ") + term->text;
            if (parameter.has_default)
                text += " Default: " + default_markup(parameter.default_text, style) + ".";
            text += "\n";
        }
    }
    if (doc.returns_class || doc.returns) {
        text += "\n" + section + "Returns:\n" + entry;
        // A Returns text of its own takes precedence over the sentence made from returns_class.
        if (doc.returns)
            text += doc.returns;
        else
            text += std::string("An instance of :py:class:`") + style.module + "." +
                    doc.returns_class + "`.";
        text += "\n";
    }
    // With sections present, the text ends in the bare section indent, as if closing quotes stood
    // on their own line. If only the newline was added, it is removed again.
    if (text.size() == summary_only + 1)
        text.pop_back();  // a summary alone is the whole text
    else
        text += section;
    out = std::move(text);
    return true;
}

}  // namespace rt
