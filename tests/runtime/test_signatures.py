"""Def-line signatures: what the parser reads, what it refuses, and how calls bind to them."""

import inspect

import pytest

from sdk import _runtime_probe as probe


def refused(call, *args):
    """The runtime refuses the call with an error that names the fault."""
    with pytest.raises(Exception) as raised:
        call(*args)
    assert not isinstance(raised.value, TypeError)
    return str(raised.value)


@pytest.mark.parametrize("signature, parameters", [
    ("", []),
    ("a", [("a", None)]),
    (" a ,b= 1 , c='x' ", [("a", None), ("b", "1"), ("c", "'x'")]),
    ("_private, rest=\"rest\", limit=LIMIT", [("_private", None), ("rest", '"rest"'),
                                             ("limit", "LIMIT")]),
])
def test_parameters_are_read_as_a_def_line(signature, parameters):
    assert probe.parameters(signature) == parameters


@pytest.mark.parametrize("signature, fault", [
    ("a,", "empty parameter"),
    ("a,,b", "empty parameter"),
    (",a", "empty parameter"),
    ("1a", "bad parameter name"),
    ("a b", "bad parameter name"),
    ("*args", "bad parameter name"),
    ("a=", "empty default"),
    ("a, a", "duplicate parameter"),
    ("a=1, b", "without default after one with"),
])
def test_signatures_python_would_refuse_are_refused(signature, fault):
    assert fault in refused(probe.parameters, signature)
    assert fault in refused(probe.function, signature)


@pytest.mark.parametrize("signature, fault", [
    ("a=1x", "bad default value"),
    ("a=NOT_BOUND_ANYWHERE", "NOT_BOUND_ANYWHERE"),
])
def test_defaults_that_are_no_value_are_refused_when_the_function_is_made(signature, fault):
    assert fault in refused(probe.function, signature)


def test_defaults_are_literals_or_names_read_once():
    function = probe.function("a, b=None, c=True, d=-1, e=2.5, f='t', g=LIMIT, h=len")
    assert function.__defaults__ == (None, True, -1, 2.5, "t", 7, len)
    assert str(inspect.signature(function)) == (
        "(a, b=None, c=True, d=-1, e=2.5, f='t', g=7, h=<built-in function len>)")
    probe.LIMIT = 8
    try:
        assert function(0)["g"] == 7
    finally:
        probe.LIMIT = 7


def python_function(signature):
    namespace = {"LIMIT": 7}
    exec("def probe({}):\n    return dict(locals())".format(signature), namespace)
    return namespace["probe"]


SIGNATURES = ["", "a", "a, b", "a, b=2", "a=1, b=2"]
CALLS = [
    ((), {}), ((1,), {}), ((1, 2), {}), ((1, 2, 3), {}), ((), {"a": 1}), ((), {"b": 2}),
    ((1,), {"a": 1}), ((1,), {"b": 2}), ((), {"a": 1, "b": 2, "c": 3}), ((), {"c": 3}),
    ((1, 2), {"b": 2}),
]


@pytest.mark.parametrize("signature", SIGNATURES)
@pytest.mark.parametrize("args, kwargs", CALLS)
def test_arguments_bind_as_the_interpreter_binds_them(signature, args, kwargs):
    expected = python_function(signature)
    native = probe.function(signature)
    names = probe.parameters(signature)
    # A surplus positional with an unknown keyword: which of the two is named is open.
    two_faults = len(args) > len(names) and any(key not in dict(names) for key in kwargs)
    try:
        bound = expected(*args, **kwargs)
    except TypeError as error:
        with pytest.raises(TypeError) as raised:
            native(*args, **kwargs)
        if not two_faults:
            assert str(raised.value) == str(error)
    else:
        assert native(*args, **kwargs) == bound


class Made:
    def first(self, known):
        pass


def test_methods_bind_self_and_errors_name_the_method():
    made = probe.load("sound").Made()
    assert made.first("x") == {"self": made, "known": "x"}
    for args in [(), ("x", "y")]:
        with pytest.raises(TypeError) as raised:
            made.first(*args)
        with pytest.raises(TypeError) as expected:
            Made().first(*args)
        assert str(raised.value) == str(expected.value)
