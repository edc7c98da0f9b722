// The chain of field processors between the origin and the destination.
#include "quellet/members.hpp"

namespace quellet {
namespace {

// Pieces are neither trimmed nor dropped: "id, name" split at the comma gives "id" and " name",
// and "a,,b" has an empty middle piece.
py::list split(py::handle text, const char* separator) {
    return rt::call_method(text, RT_NAME("split"), {py::str(separator)});
}

// Stages address a record's field by path, so column id becomes "/id".
py::str field_path(py::handle column) { return py::str("/") + py::str(column); }

// Only the column and the type vary; the other settings are the same for each conversion. The type
// name is upper-cased, so Integer is sent as INTEGER.
py::dict converter_config(py::handle column, py::handle type_name) {
    py::list fields;
    fields.append(field_path(column));
    py::dict config;
    config["fields"] = fields;
    config["targetType"] = rt::call_method(type_name, RT_NAME("upper"), {});
    config["treatInputFieldAsDate"] = py::bool_(false);
    config["dataLocale"] = py::str("en,US");
    config["scale"] = py::int_(-1);
    config["decimalScaleRoundingStrategy"] = py::str("ROUND_UNNECESSARY");
    config["dateFormat"] = py::str("YYYY_MM_DD");
    config["encoding"] = py::str("UTF-8");
    return config;
}

// Appends `stage` to the chain, fed by the chain's last stage.
void chain(py::list& stages, py::handle stage) {
    // The link must be made before the append, while the last element is still the predecessor.
    // The first stage gets no input here, since process connects it to the origin.
    if (py::len(stages) > 0) feed(stages[py::len(stages) - 1], stage);
    stages.append(stage);
}

// Up to three stages are chained in a fixed order: drop columns, replace nulls, convert types.
// Each is added only if its option is given, and with none of them the returned list is empty,
// which process tests for.
py::object processing_fragment(const Call& c) {
    py::list stages;

    py::object columns = option(c, RT_NAME("columns"));
    if (given(columns)) {
        py::object remover = add_stage(c, py::str("Field Remover"));
        py::list fields;
        for (py::handle column : split(columns, ",")) fields.append(field_path(column));
        rt::set_attr(remover, RT_NAME("fields"), fields);
        // KEEP turns the remover around: the listed fields survive and the others are removed.
        // --columns id,name keeps /id and /name.
        rt::set_attr(remover, RT_NAME("action"), py::str("KEEP"));
        chain(stages, remover);
    }

    py::object null_string = option(c, RT_NAME("null_string"));
    if (given(null_string)) {
        // One replacement serves string and non-string columns alike, so the two options have to
        // agree. If --null-non-string is missing, its None differs from the text and the import is
        // refused.
        if (!null_string.equal(option(c, RT_NAME("null_non_string"))))
            refuse("argument --null-string: needs --null-non-string with the same value");
        py::object replacer = add_stage(c, py::str("Value Replacer"));
        py::list all_fields;
        // The wildcard path covers every field directly below the record's root.
        all_fields.append(py::str("/*"));
        py::dict replacement;
        replacement["fields"] = all_fields;
        replacement["newValue"] = null_string;
        py::list replacements;
        replacements.append(replacement);
        rt::set_attr(replacer, RT_NAME("replace_null_values"), replacements);
        chain(stages, replacer);
    }

    py::object map_column_java = option(c, RT_NAME("map_column_java"));
    if (given(map_column_java)) {
        // All pairs are parsed before the converter is added, so a malformed one is refused
        // without leaving an unfinished stage behind.
        py::list configs;
        for (py::handle item : split(map_column_java, ",")) {
            // "id=Integer" gives the pieces "id" and "Integer"; a bare "id" gives only one and is
            // refused.
            py::list pieces = split(item, "=");
            if (py::len(pieces) < 2)
                refuse("argument --map-column-java: " + static_cast<std::string>(py::repr(item)) +
                       " is not written as column=type");
            configs.append(converter_config(pieces[0], pieces[1]));
        }
        py::object converter = add_stage(c, py::str("Field Type Converter"));
        rt::set_attr(converter, RT_NAME("conversion_method"), py::str("BY_FIELD"));
        rt::set_attr(converter, RT_NAME("field_type_converter_configs"), configs);
        chain(stages, converter);
    }
    // The move hands the list's reference over to the more general return type instead of taking
    // another one.
    return std::move(stages);
}

}  // namespace

rt::Members processing_members() {
    return {rt::method("processing_fragment", "", processing_fragment)};
}

}  // namespace quellet
