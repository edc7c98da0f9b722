// The converter module: its namespace, in the order the set-up binds it.
#include "quellet/members.hpp"
#include "runtime/members.hpp"

namespace quellet {
namespace {

// Fills the converter module's namespace when it is set up: the imports first, then logging, then
// the QuelletImporter class and the main function. Logging is configured at DEBUG level as a side
// effect of loading, before any converter code runs. The class is put together from the member
// groups of the other files, with the name list fixing the order of its members. When the module
// is run as a script, main is called at the very end, once everything it may look up is bound, and
// with no arguments, so args keeps its default of None.
void setup(rt::Namespace& ns) {
    ns.import("argparse");
    ns.import("logging");
    ns.import_from("", {"gmill"}, 2);
    py::object logging = ns.get("logging");
    rt::call(rt::attr(logging, RT_NAME("basicConfig")), {rt::attr(logging, RT_NAME("DEBUG"))},
             RT_KWNAMES("level"));

    ns.make_class("QuelletImporter", {"object"}, nullptr,
                  rt::in_order({"_is_mapr",
                                "_fs_target_stage",
                                "_fs_executor_stage",
                                "_is_compress",
                                "_avro_compression_codec",
                                "_delimited_compression_codec",
                                "parse_arguments",
                                "num_of_threads",
                                "hive_table_name",
                                "no_more_data",
                                "set_hikary_configs",
                                "read_from_query",
                                "read_from_table",
                                "write_to_hdfs",
                                "write_to_hive",
                                "calculate_target_dir",
                                "prepare_parameters",
                                "processing_fragment",
                                "destination_fragment",
                                "process"},
                               {setting_members(), option_members(), origin_members(),
                                destination_members(), parameter_members(),
                                processing_members(), process_members()}));
    py::object run = ns.make_function("main", "args=None", main);
    if (ns.module_name().equal(py::str("__main__"))) rt::call(run, {});
}

}  // namespace
}  // namespace quellet

RT_MODULE(quellet, nullptr, quellet::setup)
