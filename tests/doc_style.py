"""The one documentation style of every module's members, read back from `__doc__`."""

import importlib
import inspect
import re

# "name (:obj:`str`, optional): Text. Default: ``0``."
ENTRY = re.compile(r"^(\w+) \(([^()]+?)(, optional)?\):(.*)$")
ROLE = r"(:obj:`\w+`|:py:class:`[\w.]+`)"
TYPE = re.compile(r"^{0}( or {0})*$".format(ROLE))
INSTANCE = re.compile(r"^An instance of :py:class:`(\w+)\.(\w+)`\.$")


def members(module, class_module):
    """(class, name, function) of each function member of the module's own classes; a
    property gives its getter."""
    for cls in list(vars(module).values()):
        if not (isinstance(cls, type) and cls.__module__ == class_module):
            continue
        for name, value in vars(cls).items():
            if isinstance(value, property):
                yield cls, name, value.fget
            elif inspect.isroutine(value) or type(value).__name__ == "function":
                yield cls, name, value


def is_public(name):
    return not name.startswith("_")


def sections(doc):
    """The summary, the notes, the Args entries and the Returns text of a documentation string."""
    blocks = inspect.cleandoc(doc).split("\n\n")
    summary, notes, args, returns = blocks[0], [], None, None
    for block in blocks[1:]:
        head, _, body = block.partition("\n")
        if head == "Args:":
            args = [line.strip() for line in body.splitlines()]
        elif head == "Returns:":
            returns = " ".join(line.strip() for line in body.splitlines())
        else:
            notes.append(block)
    return summary, notes, args, returns


def check(cls, name, function, returns_value=True):
    """The member's documentation follows the style and describes what its signature holds."""
    where = "{}.{}".format(cls.__name__, name)
    doc = function.__doc__
    assert isinstance(doc, str) and doc.strip(), where
    summary, _, args, returns = sections(doc)
    assert summary[0].isupper() and summary.endswith("."), where

    parameters = list(inspect.signature(function).parameters.values())[1:]
    if not parameters:
        assert args is None, where
    else:
        assert args is not None, where
        assert len(args) == len(parameters), where
        for entry, parameter in zip(args, parameters):
            match = ENTRY.match(entry)
            assert match, (where, entry)
            entry_name, entry_type, optional, text = match.groups()
            assert entry_name == parameter.name, where
            assert TYPE.match(entry_type), (where, entry)
            has_default = parameter.default is not inspect.Parameter.empty
            assert bool(optional) == has_default, (where, entry)
            assert text.startswith(" ") and text.strip().endswith("."), (where, entry)
            assert ("Default: " in text) == has_default, (where, entry)

    if not returns_value:
        assert returns is None, where
        return
    assert returns, where
    instance = INSTANCE.match(returns)
    if instance:
        named = importlib.import_module("sdk." + instance.group(1))
        assert isinstance(getattr(named, instance.group(2), None), type), (where, returns)
