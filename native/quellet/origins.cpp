// The JDBC origins, their connection pool, and the fragment that stops the pipeline once the
// origin has read everything.
#include "quellet/members.hpp"

namespace quellet {
namespace {

// Reports a broken call contract as AssertionError, unlike refuse, which words its message around
// a command-line argument. Python's error is set first because PythonError is thrown without a
// message of its own.
[[noreturn]] void precondition_failed(const char* message) {
    PyErr_SetString(PyExc_AssertionError, message);
    throw rt::PythonError();
}

// Goes through the instance by name instead of calling the C++ function, so an override in a
// Python subclass takes effect here too.
py::object num_of_threads(const Call& c) {
    return rt::call_method(c.self(), RT_NAME("num_of_threads"), {});
}

// Writes the connection settings that both origins share. The ${...} texts are references to the
// runtime parameters that prepare_parameters adds later, so the names here must match the ones
// there, and the password itself does not enter the stage's configuration.
py::object set_hikary_configs(const Call& c) {
    py::handle origin = c[1];
    configure(origin, "hikariConfigBean.useCredentials", py::bool_(true));
    configure(origin, "hikariConfigBean.connectionString", py::str("${JDBC_URL}"));
    configure(origin, "hikariConfigBean.username", py::str("${USERNAME}"));
    configure(origin, "hikariConfigBean.password", py::str("${PASSWORD}"));
    // The pool is as large as the thread count, which the table origin also uses for
    // numberOfThreads, so each of its threads can hold a connection. With neither -m nor
    // --num-mappers both are 4.
    configure(origin, "hikariConfigBean.maximumPoolSize", num_of_threads(c));
    if (given(c, RT_NAME("relaxed_isolation")))
        configure(origin, "hikariConfigBean.transactionIsolation",
                  py::str("TRANSACTION_READ_UNCOMMITTED"));
    return py::none();
}

// One option caps character and binary objects alike. When it is not given, neither setting is
// touched and the stage keeps its own values.
void set_lob_limits(const Call& c, py::handle origin) {
    if (!given(c, RT_NAME("inline_lob_limit"))) return;
    py::object limit = decimal_option(c, RT_NAME("inline_lob_limit"), "--inline-lob-limit");
    configure(origin, "commonSourceConfigBean.maxClobSize", limit);
    configure(origin, "commonSourceConfigBean.maxBlobSize", limit);
}

py::object read_from_query(const Call& c) {
    py::object query = option(c, RT_NAME("query"));
    // process takes this path only when --query was given, so this guards against a direct call
    // without one.
    if (query.is_none()) precondition_failed("read_from_query needs --query");
    py::object origin = add_stage(c, py::str("JDBC Query Consumer"));
    rt::call_method(c.self(), RT_NAME("set_hikary_configs"), {origin});
    configure(origin, "isIncrementalMode", py::bool_(false));
    // The $CONDITIONS marker stands where a splitting import would insert its range. The query
    // runs whole here, so every occurrence becomes a condition that is always true: "WHERE
    // $CONDITIONS AND a > 1" turns into "WHERE (1=1) AND a > 1".
    configure(origin, "query",
              rt::call_method(query, RT_NAME("replace"), {py::str("$CONDITIONS"), py::str("(1=1)")}));
    set_lob_limits(c, origin);
    return origin;
}

// All three option checks come before add_stage, so a refusal there leaves no half-configured
// origin in the builder.
py::object read_from_table(const Call& c) {
    if (!given(c, RT_NAME("table")))
        refuse("argument --table: a table import needs --table (or give --query)");
    if (!given(c, RT_NAME("connect"))) refuse("argument --connect: expected a non-empty value");
    if (!given(c, RT_NAME("username"))) refuse("argument --username: expected a non-empty value");

    // --split-by is used whole as a single offset column. Without it the list stays empty and
    // overrideDefaultOffsetColumns is false, which leaves the choice of column to the origin; the
    // two settings must agree.
    py::object split_by = option(c, RT_NAME("split_by"));
    py::list offset_columns;
    if (!split_by.is_none()) offset_columns.append(split_by);
    py::dict table_config;
    table_config["tablePattern"] = py::str("${TABLE}");
    table_config["partitioningMode"] =
        py::str(given(c, RT_NAME("autoreset_to_one_mapper")) ? "BEST_EFFORT" : "REQUIRED");
    table_config["maxNumActivePartitions"] = num_of_threads(c);
    table_config["overrideDefaultOffsetColumns"] = py::bool_(!split_by.is_none());
    table_config["offsetColumns"] = offset_columns;
    table_config["partitionSize"] = py::str("1000000");

    py::object origin = add_stage(c, py::str("JDBC Multitable Consumer"));
    rt::call_method(c.self(), RT_NAME("set_hikary_configs"), {origin});
    py::list table_configs;
    table_configs.append(table_config);
    rt::set_attr(origin, RT_NAME("table_configs"), table_configs);
    // Double quotes are the general case. The MySQL test below overwrites this value, because
    // MySQL quotes identifiers with backticks by default, so the two calls must keep their order.
    configure(origin, "tableJdbcConfigBean.quoteChar", py::str("DOUBLE_QUOTES"));
    configure(origin, "tableJdbcConfigBean.numberOfThreads", num_of_threads(c));
    if (rt::contains(option(c, RT_NAME("connect")), py::str("jdbc:mysql://")))
        configure(origin, "tableJdbcConfigBean.quoteChar", py::str("BACKTICK"));
    if (given(c, RT_NAME("fetch_size")))
        configure(origin, "tableJdbcConfigBean.fetchSize",
                  decimal_option(c, RT_NAME("fetch_size"), "--fetch-size"));
    set_lob_limits(c, origin);
    return origin;
}

// One rule of the selector: records that match the predicate go to the given lane.
py::dict condition(const char* predicate, py::handle lane) {
    py::dict item;
    item["predicate"] = py::str(predicate);
    item["outputLane"] = lane;
    return item;
}

// Routes the origin's events, not its records, through a selector: the no-more-data event reaches
// the finisher and the rest go to the trash.
py::object no_more_data(const Call& c) {
    py::handle origin = c[1];
    if (origin.is_none()) precondition_failed("no_more_data needs an origin");
    py::object selector = add_stage(c, py::str("Stream Selector"));
    py::object finisher = add_stage(c, py::str("Pipeline Finisher Executor"));
    py::object trash = add_stage(c, py::str("Trash"));
    feed_events(origin, selector);
    // The feed order fixes the lane order. The finisher is fed first and is taken as lane 0, the
    // trash second as lane 1; swapping the two calls would finish the pipeline on the wrong
    // events.
    feed(selector, finisher);
    feed(selector, trash);
    // Lane names are read from the selector's data only after both feeds, since the rules below
    // need two entries.
    py::object lanes = rt::attr(selector, RT_NAME("_data"))[py::str("outputLanes")];
    py::list conditions;
    conditions.append(condition("${record:eventType() == \"no-more-data\"}", lanes[py::int_(0)]));
    // The catch-all comes last, after the specific predicate has had its chance to match.
    conditions.append(condition("default", lanes[py::int_(1)]));
    rt::set_attr(selector, RT_NAME("condition"), conditions);
    return py::none();
}

}  // namespace

// The second string names the parameters after self, so "origin" is what the implementations read
// as c[1].
rt::Members origin_members() {
    return {
        rt::method("no_more_data", "origin", no_more_data),
        rt::method("set_hikary_configs", "origin", set_hikary_configs),
        rt::method("read_from_query", "", read_from_query),
        rt::method("read_from_table", "", read_from_table),
    };
}

}  // namespace quellet
