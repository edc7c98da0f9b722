// The bulk-import command line: every option the converter accepts, in the parser's order.
#include "quellet/members.hpp"

namespace quellet {
namespace {

// Decides how an option consumes the command line: a value option takes one argument and keeps it
// as text, while a flag takes none and becomes True or False through store_true.
enum class Kind { value, flag };

// Each row becomes one add_argument call. A nullptr in default_value or help leaves that keyword
// out of the call, so argparse's own default applies, such as None for a value option that was not
// typed.
struct Option {
    const char* flag;
    const char* other_flag;  // the long form after a short one, or nullptr
    Kind kind;
    // argparse exits with a usage error when a required option is missing, but it accepts an empty
    // string as its value. The table import therefore tests --connect and --username again.
    bool required;
    const char* default_value;
    // Shown through argparse's %-formatting, so a literal percent sign in a help text has to be
    // written twice.
    const char* help;
};

constexpr Kind V = Kind::value;
constexpr Kind F = Kind::flag;

// The row order is the order of the help listing. argparse names each attribute after the first
// long flag, with inner dashes turned into underscores, or after the short flag when there is no
// long one: --hive-table is read as hive_table, -z with --compress as compress, and -m as m. The
// other members look options up by these names, so a renamed flag needs its readers changed too.
// Unique prefixes are accepted as well, so a new row can make an abbreviation ambiguous that
// worked before.
const Option kOptions[] = {
    {"--gmill-username", nullptr, V, false, nullptr, "Username for the Kestrune Gathermill connection"},
    {"--gmill-password", nullptr, V, false, nullptr, "Password for the Kestrune Gathermill connection"},
    {"--gmill-url", nullptr, V, false, "http://localhost:18630",
     "URL of Kestrune Gathermill where to upload generated pipeline."},
    {"--gmill-stagelib", nullptr, V, false, nullptr,
     "Stage library name for Hadoop distribution, example: kestrune-gathermill-cdh_5_12-lib"},
    {"--gmill-hive", nullptr, V, false, nullptr, "JDBC URL for your HiveServer2."},
    {"--autoreset-to-one-mapper", nullptr, F, false, nullptr, nullptr},
    {"--as-textfile", nullptr, F, false, nullptr, nullptr},
    {"--as-avrodatafile", nullptr, F, false, nullptr, nullptr},
    {"--as-parquetfile", nullptr, F, false, nullptr, nullptr},
    {"--connect", nullptr, V, true, nullptr, nullptr},
    {"-z", "--compress", F, false, nullptr, nullptr},
    {"--compression-codec", nullptr, V, false, nullptr, nullptr},
    {"--columns", nullptr, V, false, nullptr, nullptr},
    {"--delete-target-dir", nullptr, F, false, nullptr, nullptr},
    {"-e", "--query", V, false, nullptr, nullptr},
    {"--fetch-size", nullptr, V, false, nullptr, nullptr},
    {"--hive-database", nullptr, V, false, nullptr, nullptr},
    {"--hive-import", nullptr, F, false, nullptr, nullptr},
    {"--hive-overwrite", nullptr, F, false, nullptr, nullptr},
    {"--hive-partition-key", nullptr, V, false, nullptr, nullptr},
    {"--hive-partition-value", nullptr, V, false, nullptr, nullptr},
    {"--hive-table", nullptr, V, false, nullptr, nullptr},
    {"--inline-lob-limit", nullptr, V, false, nullptr, nullptr},
    {"--num-mappers", nullptr, V, false, nullptr, nullptr},
    {"--null-string", nullptr, V, false, nullptr, nullptr},
    {"--null-non-string", nullptr, V, false, nullptr, nullptr},
    {"-m", nullptr, V, false, nullptr, nullptr},
    {"--map-column-java", nullptr, V, false, nullptr, nullptr},
    {"--username", nullptr, V, true, nullptr, nullptr},
    {"--password", nullptr, V, false, nullptr, nullptr},
    {"--table", nullptr, V, false, nullptr, nullptr},
    {"--target-dir", nullptr, V, false, nullptr, nullptr},
    {"--split-by", nullptr, V, false, nullptr, nullptr},
    {"--relaxed-isolation", nullptr, F, false, nullptr, nullptr},
    {"--warehouse-dir", nullptr, V, false, nullptr, nullptr},
    {"--append", nullptr, F, false, nullptr, nullptr},
    {"--boundary-query", nullptr, V, false, nullptr, nullptr},
    {"--connection-manager", nullptr, V, false, nullptr, nullptr},
    {"--direct", nullptr, F, false, nullptr, nullptr},
    {"--driver", nullptr, V, false, nullptr, nullptr},
    {"--hadoop-mapred-home", nullptr, F, false, nullptr, nullptr},
    {"--hive-home", nullptr, V, false, nullptr, nullptr},
    {"--validate", nullptr, F, false, nullptr, nullptr},
    {"--validate-threshold", nullptr, V, false, nullptr, nullptr},
    {"--validate-failurehandler", nullptr, V, false, nullptr, nullptr},
    {"--verbose", nullptr, F, false, nullptr, nullptr},
    {"--create-hive-table", nullptr, V, false, nullptr, nullptr},
    {"--password-file", nullptr, V, false, nullptr, nullptr},
    {"-P", nullptr, F, false, nullptr, nullptr},
};

const char* const kDescription = "Quellet Import Tool (Technical Preview)";
const char* const kEpilog =
    "Tell us what you think of this tool: https://community.kestrune.com";

// Builds a new parser on each call and returns the namespace that process stores as args. Bad
// input and --help leave through argparse's SystemExit instead of returning.
py::object parse_arguments(const Call& c) {
    py::object argparse = c.global(RT_NAME("argparse"));
    // The keyword names pair with the three values by position, so both lists must change
    // together. RawTextHelpFormatter keeps the line breaks of the texts, which argparse would
    // otherwise rewrap.
    py::object parser = rt::call(
        rt::attr(argparse, RT_NAME("ArgumentParser")),
        {py::str(kDescription), py::str(kEpilog), rt::attr(argparse, RT_NAME("RawTextHelpFormatter"))},
        RT_KWNAMES("description", "epilog", "formatter_class"));
    py::object add_argument = rt::attr(parser, RT_NAME("add_argument"));
    for (const Option& entry : kOptions) {
        // Both spellings go into a single call, which makes them aliases for one attribute; two
        // calls would define two separate options.
        py::tuple flags = entry.other_flag ? rt::tuple_of({py::str(entry.flag), py::str(entry.other_flag)})
                                           : rt::tuple_of({py::str(entry.flag)});
        // Starts empty for every row, so nothing set for one option carries over to the next.
        py::dict keywords;
        if (entry.kind == F) keywords["action"] = py::str("store_true");
        if (entry.required) keywords["required"] = py::bool_(true);
        if (entry.default_value) keywords["default"] = py::str(entry.default_value);
        if (entry.help) keywords["help"] = py::str(entry.help);
        // The set of keywords differs from row to row, so the call passes a real dict. A null
        // result means that Python's error is already set, and it must be thrown on before the
        // next Python call.
        PyObject* added = PyObject_Call(add_argument.ptr(), flags.ptr(), keywords.ptr());
        if (!added) throw rt::PythonError();
        // The call returned a new reference and the parser holds its own, so ours is dropped here;
        // otherwise each row would leak one.
        Py_DECREF(added);
    }
    // Without an argument list, parse_args reads sys.argv from its second element on.
    return rt::call_method(parser, RT_NAME("parse_args"), {});
}

}  // namespace

rt::Members option_members() { return {rt::method("parse_arguments", "", parse_arguments)}; }

}  // namespace quellet
