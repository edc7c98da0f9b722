// The converter's member groups, one per file, and what their code shares: reading the
// parsed options, refusing a command line, and talking to the pipeline builder.
#pragma once

#include "runtime/module.hpp"

#include <string>

namespace quellet {

namespace py = pybind11;
using rt::Call;

rt::Members option_members();       // parse_arguments
rt::Members setting_members();      // the derived settings
rt::Members parameter_members();    // calculate_target_dir, prepare_parameters
rt::Members origin_members();       // the JDBC origins and the no-more-data fragment
rt::Members processing_members();   // processing_fragment
rt::Members destination_members();  // the file-system and Hive destinations
rt::Members process_members();      // process

py::object main(const Call& c);

// self.args.<name>
py::object option(const Call& c, PyObject* name);
// An option is given when it is present with a non-empty value; a flag when it is true.
bool given(py::handle value);
inline bool given(const Call& c, PyObject* name) { return given(option(c, name)); }

// Avro or Parquet files: a file-system import of them names its schema from the runtime
// parameter TABLE.
inline bool avro_files(const Call& c) {
    return given(c, RT_NAME("as_avrodatafile")) || given(c, RT_NAME("as_parquetfile"));
}

// A str's text as UTF-8, any undecodable bytes of the command line kept as they came.
std::string text_of(py::handle value);
py::str str_of(const std::string& text);

// Ends the run before anything is uploaded: "quellet: error: <message>" on the standard
// error stream and exit status 1. Always checked, whatever the interpreter's flags.
[[noreturn]] void refuse(const std::string& message);

// The decimal integer an option's text holds; any other text is refused, naming `flag`.
py::object decimal_option(const Call& c, PyObject* name, const char* flag);

// The value of a codec property, the --compression-codec value first checked: a name no
// codec has is refused, naming the option.
py::object checked_codec(const Call& c, PyObject* property);

// self.builder.add_stage(label, **dict(zip(kwnames, keywords))).
py::object add_stage(const Call& c, py::handle label, PyObject* kwnames = nullptr,
                     std::initializer_list<py::handle> keywords = {});
// self.builder.<adder>(label, library=<--gmill-stagelib>): a start- or stop-event stage.
py::object add_event_stage(const Call& c, PyObject* adder, py::handle label);
// The stage library of the destination stages: the --gmill-stagelib value, None when absent.
inline py::object library(const Call& c) { return option(c, RT_NAME("gmill_stagelib")); }

// stage.configuration[name] = value, the configuration read anew for each item.
void configure(py::handle stage, const char* name, py::handle value);

// a >> b (data) and a >= b (events).
void feed(py::handle from, py::handle to);
void feed_events(py::handle from, py::handle to);

}  // namespace quellet
