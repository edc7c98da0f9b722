// The pipeline's runtime parameters, the target directory and the database password.
#include "quellet/members.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace quellet {
namespace {

// An explicit --target-dir wins unchanged and needs no table. Otherwise the table name becomes the
// last path part: --warehouse-dir /data with --table orders gives /data/orders, and without a
// warehouse directory the result is /user/${pipeline:user()}/orders, whose expression is left for
// the pipeline to resolve.
py::object calculate_target_dir(const Call& c) {
    py::object target_dir = option(c, RT_NAME("target_dir"));
    if (given(target_dir)) return target_dir;
    py::object table = option(c, RT_NAME("table"));
    if (!given(table))
        refuse("argument --target-dir: a query import to files needs --target-dir or --table");
    py::object warehouse_dir = option(c, RT_NAME("warehouse_dir"));
    if (given(warehouse_dir)) return warehouse_dir + py::str("/") + table;
    return py::str("/user/${pipeline:user()}/") + table;
}

// The file's text without its trailing line break.
py::object password_from_file(py::handle path) {
    // Declared outside the lambda so that the text outlives the guarded read; it is used only when
    // no error was caught.
    py::object text;
    py::object error = rt::caught(PyExc_Exception, [&] {
        py::object file = rt::call(rt::attr(rt::import("pathlib"), RT_NAME("Path")), {path});
        text = rt::call_method(file, RT_NAME("read_text"), {py::str("utf-8")}, RT_KWNAMES("encoding"));
    });
    if (error) {
        // The decoding error's own text would show bytes of the password.
        if (rt::is_instance(error, PyExc_UnicodeError))
            refuse("argument --password-file: the password file is not UTF-8 text");
        // An OSError's text gives the reason and the path, not file content, so it can be shown to
        // the user.
        if (rt::is_instance(error, PyExc_OSError))
            refuse("argument --password-file: cannot read the password file: " +
                   static_cast<std::string>(py::str(error)));
        // Anything other than a decoding or file error is not a matter of the option's value and
        // goes on unchanged.
        rt::reraise(error);
    }
    // The longer ending is tried first because a text that ends in "\r\n" also ends in "\n". At
    // most one break is removed, so "abc\n\n" becomes "abc\n", and spaces remain part of the
    // password.
    for (const char* line_break : {"\r\n", "\n"}) {
        py::str ending(line_break);
        if (rt::truthy(rt::call_method(text, RT_NAME("endswith"), {ending})))
            return text[py::slice(0, py::len(text) - py::len(ending), 1)];
    }
    return text;
}

// Where a prompt can be read without echo: the controlling terminal, or standard input.
bool has_terminal() {
    // Opening /dev/tty succeeds only if the process has a controlling terminal, and O_NOCTTY keeps
    // the attempt from acquiring one. The descriptor is just a probe and is closed at once.
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY);
    if (tty >= 0) {
        ::close(tty);
        return true;
    }
    // sys.stdin can be None when the process was started without standard input, so that is tested
    // before isatty is called.
    py::object stdin_stream = rt::attr(rt::import("sys"), RT_NAME("stdin"));
    return !stdin_stream.is_none() && rt::truthy(rt::call_method(stdin_stream, RT_NAME("isatty"), {}));
}

// The terminal check comes first because getpass, when it cannot turn echo off, falls back to
// reading standard input with only a warning.
py::object password_from_prompt() {
    if (!has_terminal())
        refuse("argument -P: no terminal to ask for the password on; give --password-file");
    py::object getpass = rt::import("getpass");
    return rt::call_method(getpass, RT_NAME("getpass"), {py::str("Enter password: ")});
}

// --password, else the --password-file content, else asked for with -P, else "".
py::object database_password(const Call& c) {
    // The sources are tried lazily: the file is not opened when --password is given, and nobody is
    // prompted when a password file is named.
    py::object password = option(c, RT_NAME("password"));
    if (given(password)) return password;
    py::object password_file = option(c, RT_NAME("password_file"));
    if (given(password_file)) return password_from_file(password_file);
    if (given(c, RT_NAME("P"))) return password_from_prompt();
    return py::str("");
}

// Supplies the values behind the ${...} references in the stages, so it takes the built pipeline
// and must run before the upload. The password is fetched first; an unreadable file or a missing
// terminal therefore stops the run before any parameter is added.
py::object prepare_parameters(const Call& c) {
    py::handle pipeline = c[1];
    py::object password = database_password(c);
    rt::call_method(pipeline, RT_NAME("add_parameters"),
                    {option(c, RT_NAME("connect")), option(c, RT_NAME("username")), password},
                    RT_KWNAMES("JDBC_URL", "USERNAME", "PASSWORD"));
    // Also decides whether TABLE is needed. A table import always gets it; a query import gets it
    // only when it writes files and avro_files holds, so a query with --hive-import does not.
    bool hive = given(c, RT_NAME("hive_import"));
    // A query import of Avro or Parquet files names its schema from the table too.
    if (!given(c, RT_NAME("query")) || (!hive && avro_files(c)))
        rt::call_method(pipeline, RT_NAME("add_parameters"), {option(c, RT_NAME("table"))},
                        RT_KWNAMES("TABLE"));
    if (hive) {
        py::object hive_url = option(c, RT_NAME("gmill_hive"));
        if (!given(hive_url)) hive_url = py::str("jdbc:hive2://localhost:10000/default");
        py::object database = option(c, RT_NAME("hive_database"));
        if (!given(database)) database = py::str("default");
        // HIVE_TABLE comes from hive_table_name, which falls back to a fixed name, so a Hive query
        // import works without --table.
        rt::call_method(pipeline, RT_NAME("add_parameters"),
                        {hive_url, rt::call_method(c.self(), RT_NAME("hive_table_name"), {}),
                         database, py::str("hadoop-conf")},
                        RT_KWNAMES("HIVE_URL", "HIVE_TABLE", "HIVE_DATABASE", "CONF_DIR"));
    } else {
        // TARGET_DIR is worked out only on this branch, so a Hive import is not refused for
        // lacking a target directory. CONF_DIR is set on both branches.
        rt::call_method(pipeline, RT_NAME("add_parameters"),
                        {py::str("hadoop-conf"),
                         rt::call_method(c.self(), RT_NAME("calculate_target_dir"), {})},
                        RT_KWNAMES("CONF_DIR", "TARGET_DIR"));
    }
    return py::none();
}

}  // namespace

rt::Members parameter_members() {
    return {
        rt::method("calculate_target_dir", "", calculate_target_dir),
        rt::method("prepare_parameters", "pipeline", prepare_parameters),
    };
}

}  // namespace quellet
