// One run: parse, connect, build the pipeline from its fragments, add parameters, upload.
#include "quellet/members.hpp"

namespace quellet {
namespace {

// The URL with any password of its user part shown as "***".
py::object masked_url(py::handle url) {
    // A value that is not a string is handed back untouched, and the logger formats it.
    if (!PyUnicode_Check(url.ptr())) return py::reinterpret_borrow<py::object>(url);
    std::string text = text_of(url);
    // The user part can only lie between "//", or the start of the text, and the first "/", "?" or
    // "#" after it.
    size_t start = text.find("//");
    start = start == std::string::npos ? 0 : start + 2;
    size_t end = text.find_first_of("/?#", start);
    if (end == std::string::npos) end = text.size();
    // The last "@" is the separator, since a password may contain one itself: in
    // "//user:p@ss@host/x" the search runs back from index 15 and finds 11, which gives
    // "//user:***@host/x". The test for zero keeps end - 1 from wrapping around.
    size_t at = text.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < start) return py::reinterpret_borrow<py::object>(url);
    size_t colon = text.find(':', start);
    // A colon after the "@" introduces a port, as in "//user@host:18630", so there is no password
    // to hide.
    if (colon == std::string::npos || colon > at) return py::reinterpret_borrow<py::object>(url);
    return str_of(text.substr(0, colon + 1) + "***" + text.substr(at));
}

// Takes the module's logging global at call time. The first argument is the format string, and
// logging itself fills in the rest.
void log_info(const Call& c, std::initializer_list<py::handle> args) {
    rt::call_method(c.global(RT_NAME("logging")), RT_NAME("info"), args);
}

// The order matters: args is stored on self before the first option is read, and builder before
// the first fragment is created. An error at any step leaves before add_pipeline, so nothing is
// uploaded.
py::object process(const Call& c) {
    py::handle self = c.self();
    rt::set_attr(self, RT_NAME("args"), rt::call_method(self, RT_NAME("parse_arguments"), {}));
    py::object url = option(c, RT_NAME("gmill_url"));
    log_info(c, {py::str("Connecting to GMILL running on %s"), masked_url(url)});

    py::object gmill = c.global(RT_NAME("gmill"));
    // The client receives the URL as given; masking applies to the log line only.
    py::object dc = rt::call(rt::attr(gmill, RT_NAME("Gathermill")),
                             {url, option(c, RT_NAME("gmill_username")),
                              option(c, RT_NAME("gmill_password"))},
                             RT_KWNAMES("server_url", "username", "password"));
    py::object builder = rt::call_method(dc, RT_NAME("get_pipeline_builder"), {});
    rt::set_attr(self, RT_NAME("builder"), builder);

    // --query takes precedence, so when --table is given as well it does not select the table
    // origin.
    bool query = given(c, RT_NAME("query"));
    py::object origin = rt::call_method(self, query ? RT_NAME("read_from_query") : RT_NAME("read_from_table"), {});
    rt::call_method(self, RT_NAME("no_more_data"), {origin});
    py::object middle_fragment = rt::call_method(self, RT_NAME("processing_fragment"), {});
    // The middle chain is already linked inside, so only its ends are joined here. With a single
    // stage, index 0 and index -1 are the same stage. An empty list connects the origin straight
    // to the destination.
    if (rt::truthy(middle_fragment)) {
        feed(origin, middle_fragment[py::int_(0)]);
        feed(middle_fragment[py::int_(-1)], rt::call_method(self, RT_NAME("destination_fragment"), {}));
    } else {
        feed(origin, rt::call_method(self, RT_NAME("destination_fragment"), {}));
    }

    py::object pipeline_title =
        query ? py::str("Quellet Query Import")
              : rt::format("Quellet Import of Table \"{}\"", {option(c, RT_NAME("table"))});
    py::object pipeline = rt::call_method(builder, RT_NAME("build"), {pipeline_title});
    // Parameters are added to the built pipeline, hence after build and before the upload.
    rt::call_method(self, RT_NAME("prepare_parameters"), {pipeline});
    log_info(c, {py::str("Uploading pipeline to GMILL")});
    rt::call_method(dc, RT_NAME("add_pipeline"), {pipeline});
    return py::none();
}

}  // namespace

// Creates one importer for each run from the class found in the module's globals. Failures leave
// as exceptions, not as a return value.
py::object main(const Call& c) {
    py::object importer = rt::call(c.global(RT_NAME("QuelletImporter")), {});
    rt::call_method(importer, RT_NAME("process"), {});
    return py::none();
}

rt::Members process_members() { return {rt::method("process", "", process)}; }

}  // namespace quellet
