"""Which members a module's tests exercise, read from the test files themselves: a member is
exercised when a test reaches it on an object (`client.start_job(...)`, `command.snapshot`) or
names it as a call of a table row (`call("start_job", ...)`, `("start_job", args, ...)`)."""

import ast
from pathlib import Path

import doc_style

# References through a class (`hly_api.ApiClient.login`) look at a member, they do not run it.
MODULES = {"gmill_api", "hly_api", "zorith_api", "ledra_api"}


def _through_a_class(node):
    value = node.value
    return (isinstance(value, ast.Attribute) and isinstance(value.value, ast.Name)
            and value.value.id in MODULES)


def _leading_text(node):
    if node.elts and isinstance(node.elts[0], ast.Constant) and isinstance(node.elts[0].value, str):
        return node.elts[0].value
    return None


def names_used(source):
    """The member names one test file reaches or names as a row's call."""
    found = set()
    for node in ast.walk(ast.parse(source)):
        if isinstance(node, ast.Attribute) and not _through_a_class(node):
            found.add(node.attr)
        elif isinstance(node, ast.Call) and isinstance(node.func, ast.Name):
            if node.func.id in ("call", "getattr") and node.args:
                first = node.args[1] if node.func.id == "getattr" and len(node.args) > 1 \
                    else node.args[0]
                if isinstance(first, ast.Constant) and isinstance(first.value, str):
                    found.add(first.value)
        elif isinstance(node, ast.Tuple):
            # A table row names its calls among its fields (`("get_x", "set_x", app, ...)`).
            found.update(element.value for element in node.elts
                         if isinstance(element, ast.Constant) and isinstance(element.value, str))
        elif isinstance(node, ast.List):
            text = _leading_text(node)
            if text:
                found.add(text)
    return found


def exercised(folder):
    """Every name the test files of `folder` reach or call."""
    found = set()
    for path in sorted(Path(folder).glob("test_*.py")):
        found |= names_used(path.read_text())
    return found


def unexercised(module, class_module, folder):
    """The public members of the module's classes that no test file of `folder` exercises."""
    used = exercised(folder)
    public = ["{}.{}".format(cls.__name__, name)
              for cls, name, _ in doc_style.members(module, class_module)
              if doc_style.is_public(name)]
    assert public
    return sorted(member for member in public if member.split(".")[1] not in used)
