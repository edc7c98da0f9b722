"""A class body put together from member groups in the order of its one order list."""

import pytest

from sdk import _runtime_probe as probe


def test_members_stand_in_the_listed_order():
    made = probe.load("sound").Made
    assert [name for name in vars(made) if not name.startswith("__")] == ["second", "first"]
    assert made.first.__qualname__ == "Made.first"
    assert made.__module__ == "_runtime_probe_load"


@pytest.mark.parametrize("kind, fault", [
    ("listed_not_defined", "member listed but not defined: b"),
    ("defined_not_listed", "member defined but not listed: b"),
    ("defined_twice", "member defined twice: a"),
    ("refused_signature", "parameter without default after one with: second"),
])
def test_a_class_body_that_does_not_match_its_order_list_fails_the_load(kind, fault):
    with pytest.raises(Exception) as raised:
        probe.load(kind)
    assert fault in str(raised.value)
