/*
 * Turns a parameter list into a tuple of names and a tuple of defaults. split_signature looks at
 * text alone; parse_signature takes its checked result, evaluates each default and interns the
 * names. As defaults can only trail, their tuple carries no positions: it belongs to the last
 * parameters in the list. A malformed list throws std::invalid_argument, while a default name that
 * cannot be found leaves a Python error and throws PythonError.
 */
#include "runtime/signature.hpp"

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

namespace {

std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\n");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\n");
    return text.substr(begin, end - begin + 1);
}

bool is_identifier(const std::string& text) {
    // The cast matters because std::isalpha is undefined for negative values, which a non-ASCII
    // char can be.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'))
        return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

py::object lookup_constant(const std::string& name, py::handle globals) {
    py::str key(name);
    return lookup(globals, key.ptr());
}

py::object parse_default(const std::string& text, py::handle globals) {
    // These three must be tested before is_identifier, which would accept them as names to look
    // up.
    if (text == "None") return py::none();
    if (text == "True") return py::bool_(true);
    if (text == "False") return py::bool_(false);
    // The size check stops a lone quote from serving as both ends. What lies between is taken as
    // written, with no escapes processed.
    if (text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0])
        return py::str(text.substr(1, text.size() - 2));
    if (is_identifier(text)) return lookup_constant(text, globals);
    // The parsers stop at the first character they cannot use, so used must reach the end: "12ab"
    // stops at 2 of 4 and is refused. Only a point selects a float, so "1.5" is one, while "1e5"
    // goes to stoll and is refused.
    size_t used = 0;
    if (text.find('.') == std::string::npos) {
        long long value = std::stoll(text, &used);
        if (used == text.size()) return py::int_(value);
    } else {
        double value = std::stod(text, &used);
        if (used == text.size()) return py::float_(value);
    }
    throw std::invalid_argument("bad default value: " + text);
}

}  // namespace

std::vector<Parameter> split_signature(const char* text) {
    std::vector<Parameter> parameters;
    std::string all(text ? text : "");
    bool defaults = false;
    size_t start = 0;
    while (start <= all.size()) {
        // Splits at every comma, quoted or not, so a string default cannot contain one.
        size_t comma = all.find(',', start);
        std::string item = trim(all.substr(start, comma == std::string::npos ? std::string::npos
                                                                              : comma - start));
        // After the last item start passes the end and the loop stops. A trailing comma leaves
        // start equal to the size instead, so "a," makes one more pass, finds an empty item and is
        // refused.
        start = comma == std::string::npos ? all.size() + 1 : comma + 1;
        if (item.empty()) {
            // Blank text as a whole means no parameters.
            if (comma == std::string::npos && parameters.empty()) break;
            throw std::invalid_argument(std::string("empty parameter in: ") + all);
        }
        // Only the first "=" divides, so sep="=" has the name sep and keeps the second one in its
        // default.
        size_t equals = item.find('=');
        Parameter parameter;
        parameter.name = trim(item.substr(0, equals));
        if (!is_identifier(parameter.name))
            throw std::invalid_argument("bad parameter name: " + parameter.name);
        for (const Parameter& earlier : parameters)
            if (earlier.name == parameter.name)
                throw std::invalid_argument("duplicate parameter: " + parameter.name);
        if (equals != std::string::npos) {
            // defaults stays true from here on, which is how a later parameter without a default
            // is noticed.
            parameter.has_default = defaults = true;
            parameter.default_text = trim(item.substr(equals + 1));
            if (parameter.default_text.empty())
                throw std::invalid_argument("empty default of: " + parameter.name);
        } else if (defaults) {
            throw std::invalid_argument("parameter without default after one with: " +
                                        parameter.name);
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

Signature parse_signature(const char* text, py::handle globals) {
    std::vector<std::string> names;
    std::vector<py::object> defaults;
    for (const Parameter& parameter : split_signature(text)) {
        names.push_back(parameter.name);
        if (parameter.has_default) defaults.push_back(parse_default(parameter.default_text, globals));
    }
    Signature result{py::tuple(names.size()), py::object()};
    for (size_t i = 0; i < names.size(); ++i) {
        PyObject* name = intern(names[i].c_str());
        // The tuple takes over the new reference that intern returned, so nothing is released
        // here.
        PyTuple_SET_ITEM(result.names.ptr(), static_cast<Py_ssize_t>(i), name);
    }
    if (!defaults.empty()) {
        py::tuple tuple(defaults.size());
        for (size_t i = 0; i < defaults.size(); ++i) tuple[i] = defaults[i];
        result.defaults = std::move(tuple);
    }
    return result;
}

}  // namespace rt
