"""Helpers the clients share: query maps, URLs, waits, JSON and versions."""

import functools
import re
from time import sleep, time

GMILL_DEFAULT_EXECUTION_MODE = "STANDALONE"


def get_params(parameters, exclusions):
    """Return the query map of an endpoint call.

    Every entry of ``parameters`` that is not ``self``, not excluded and not None goes in,
    under the server's camelCase name (``order_by`` -> ``orderBy``, ``len_`` -> ``len``).
    ``exclusions`` is a tuple of names or one bare name.
    """
    if isinstance(exclusions, str):
        exclusions = (exclusions,)
    return {
        _query_name(name): value
        for name, value in parameters.items()
        if name != "self" and name not in exclusions and value is not None
    }


def _query_name(name):
    if name.endswith("_"):
        name = name[:-1]
    head, *rest = name.split("_")
    return head + "".join(word[:1].upper() + word[1:] for word in rest)


def join_url_parts(*parts):
    """Join URL pieces with exactly one "/" between each two; None pieces are left out."""
    pieces = [part for part in parts if part is not None]
    if not pieces:
        return ""
    last = len(pieces) - 1
    joined = []
    for index, piece in enumerate(pieces):
        if index > 0:
            piece = piece.lstrip("/")
        if index < last:
            piece = piece.rstrip("/")
        if piece or index in (0, last):
            joined.append(piece)
    return "/".join(joined)


def wait_for_condition(condition, condition_args=None, condition_kwargs=None, timeout=300,
                       failure=None, success=None):
    """Call ``condition`` once a second until it returns a true value.

    On success ``success(elapsed)`` is called. When ``timeout`` seconds pass first,
    ``failure(timeout)`` is called when given; if there is none, or it returns, the wait
    raises ``TimeoutError``.
    """
    args = condition_args or ()
    kwargs = condition_kwargs or {}
    start = time()
    while True:
        if condition(*args, **kwargs):
            if success is not None:
                success(time() - start)
            return True
        if time() - start >= timeout:
            if failure is not None:
                failure(timeout)
            raise TimeoutError("Condition not met within {} seconds".format(timeout))
        sleep(1)


def pipeline_json_encoder(obj):
    """``json.dumps`` hook: model objects encode as the document they carry."""
    data = getattr(obj, "_data", None)
    if data is not None:
        return data
    raise TypeError("Object of type {} is not JSON serializable".format(type(obj).__name__))


@functools.total_ordering
class Version:
    """A dotted version; None stands for a version newer than any given one."""

    def __init__(self, version):
        self.version = version
        if version is None:
            self._key = None
        else:
            self._key = tuple(int(match.group()) if match else 0
                              for match in (re.match(r"\d+", part)
                                            for part in str(version).split(".")))

    def _compare_key(self, other):
        if not isinstance(other, Version):
            other = Version(other)
        return other._key

    def __eq__(self, other):
        other_key = self._compare_key(other)
        if self._key is None or other_key is None:
            return self._key is other_key
        return _padded(self._key, other_key) == _padded(other_key, self._key)

    def __lt__(self, other):
        other_key = self._compare_key(other)
        if self._key is None:
            return False
        if other_key is None:
            return True
        return _padded(self._key, other_key) < _padded(other_key, self._key)

    def __hash__(self):
        if self._key is None:
            return hash(None)
        key = list(self._key)
        while key and key[-1] == 0:
            key.pop()
        return hash(tuple(key))

    def __repr__(self):
        return "Version({!r})".format(self.version)


def _padded(key, other):
    return key + (0,) * (len(other) - len(key))
