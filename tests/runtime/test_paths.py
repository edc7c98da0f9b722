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
