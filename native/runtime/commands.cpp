/*
 * Lets command classes store their constructor arguments, decode the held response and log through
 * their own module's logger.
 */
#include "runtime/commands.hpp"

namespace rt {

py::object store_arguments(const Call& c) {
    // Index 0 is self, so storing starts at 1.
    for (size_t i = 1; i < c.size(); ++i) set_attr(c.self(), c.param_name(i), c[i]);
    return py::none();
}

py::object held_json(py::handle command) {
    return call_method(attr(command, RT_NAME("response")), RT_NAME("json"), {});
}

void log(const Call& c, PyObject* level, std::initializer_list<py::handle> args) {
    call_method(c.global(RT_NAME("logger")), level, args);
}

}  // namespace rt
