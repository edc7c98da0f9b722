// What the command waits share: the module logger, the wall-clock deadline and the held
// response.
#pragma once

#include "gmill_api/members.hpp"
#include "runtime/commands.hpp"

namespace gmill {

// A deadline on the module's time(), with its sleep() between passes. Both are looked up on
// every use, so a patched clock drives the wait; the arithmetic is the interpreter's, so any
// number serves as a timeout.
class Deadline {
public:
    Deadline(const rt::Call& c, py::handle timeout_sec);

    bool pending() const;        // time() < start + timeout_sec
    py::object elapsed() const;  // time() - start
    void sleep() const;          // sleep(1)

private:
    py::object now() const;

    const rt::Call& call_;
    py::object start_;
    py::object stop_;
};

// obj[name]
py::object item(py::handle obj, PyObject* name);

// Makes the command hold the response of `read`, a command returned by a read.
void hold_response_of(py::handle command, py::handle read);

// Makes the command (c.self()) hold the status response of `read`, logs its raw body and
// tells whether it has one: an empty answer is read again after the pause.
bool hold_status_body(const rt::Call& c, py::handle read);

// The base constructor of the command classes with extra fields, with the keywords it takes.
void init_command(const rt::Call& c);

}  // namespace gmill
