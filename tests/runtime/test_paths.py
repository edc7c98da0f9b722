"""Path templates: the version first, then each id as one encoded path segment."""

import pytest

from sdk import _runtime_probe as probe


@pytest.mark.parametrize("template, version, ids, endpoint", [
    ("/v{}/pipelines", 1, [], "/v1/pipelines"),
    ("/v{0}/pipeline/{1}/export", 2, ["p1"], "/v2/pipeline/p1/export"),
    ("/v{}/pipeline/{}/snapshot/{}", 1, ["p1", "s1"], "/v1/pipeline/p1/snapshot/s1"),
    ("swagger.json", 1, [], "swagger.json"),
    ("/v{}/job/{}", "3", [7], "/v3/job/7"),
    ("/v{}/job/{}", 1, ["uuid:org"], "/v1/job/uuid:org"),
    ("/v{}/job/{}", 1, ["a b/c?d#e%f"], "/v1/job/a%20b%2Fc%3Fd%23e%25f"),
    ("/v{}/job/{}", 1, ["-._~!$&'()*+,;=:@"], "/v1/job/-._~!$&'()*+,;=:@"),
    ("/v{}/job/{}", 1, ["é€"], "/v1/job/%C3%A9%E2%82%AC"),
    ("/v{}/job/{}", 1, [""], "/v1/job/"),
    ("/v{}/job/{}", 1, ["..."], "/v1/job/..."),
])
def test_templates_fill_with_the_version_and_encoded_ids(template, version, ids, endpoint):
    assert probe.fill(template, version, ids) == endpoint


class Tagged(int):
    def __str__(self):
        return "tag-%d" % int(self)


class Named(str):
    def __str__(self):
        return "named"


class Id:
    def __str__(self):
        return "id/1"


# Every value goes in as its str(): the plain int and str read directly must agree with it.
@pytest.mark.parametrize("version, ids, endpoint", [
    (-12, [0], "/v-12/job/0"),
    (2 ** 63 - 1, [-(2 ** 63)], "/v9223372036854775807/job/-9223372036854775808"),
    (2 ** 64, [10 ** 30], "/v18446744073709551616/job/" + "1" + "0" * 30),
    (True, [False], "/vTrue/job/False"),
    (Tagged(2), [Tagged(3)], "/vtag-2/job/tag-3"),
    (Named("x"), [Named("y")], "/vnamed/job/named"),
    (1.5, [Id()], "/v1.5/job/id%2F1"),
    ("é", ["ü" * 300], "/vé/job/" + "%C3%BC" * 300),
])
def test_values_go_in_as_their_str(version, ids, endpoint):
    assert probe.fill("/v{}/job/{}", version, ids) == endpoint


def test_an_id_whose_str_fails_raises_that_error():
    class Broken:
        def __str__(self):
            raise LookupError("no text")

    with pytest.raises(LookupError, match="no text"):
        probe.fill("/v{}/job/{}", 1, [Broken()])
    with pytest.raises(UnicodeEncodeError):
        probe.fill("/v{}/job/{}", 1, ["\ud800"])


@pytest.mark.parametrize("segment", [".", ".."])
def test_an_id_that_would_move_up_the_path_is_refused(segment):
    with pytest.raises(ValueError, match="cannot be used as an id"):
        probe.fill("/v{}/job/{}", 1, [segment])


@pytest.mark.parametrize("template, ids", [
    ("/v{}/job/{", ["j1"]),
    ("/v{}/job/{}", []),
    ("/v{}/job/{}", ["j1", "j2"]),
])
def test_templates_that_do_not_fit_are_refused(template, ids):
    with pytest.raises(Exception) as raised:
        probe.fill(template, 1, ids)
    assert "placeholder" in str(raised.value) or "number of values" in str(raised.value)
