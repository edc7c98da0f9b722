"""Endpoint members refuse a call that does not fit their parameters before they run: the
interpreter's TypeError, and nothing touched, so nothing is sent."""

import io

import sys

import pytest

from sdk import gmill_api, hly_api


class Untouched:
    """Stands in for the client: a member that got past its arguments would use it."""

    def __getattribute__(self, name):
        raise AssertionError("the call used the client's " + name)


def call(module, method, *args, **kwargs):
    return pytest.param(getattr(module.ApiClient, method), args, kwargs,
                        id="{}.{}-{}".format(module.__name__.split(".")[-1], method,
                                             len(args) + len(kwargs)))


@pytest.mark.parametrize("method, args, kwargs", [
    call(gmill_api, "get_pipeline_error_messages", "p1"),
    call(gmill_api, "update_pipeline_rules", "p1"),
    call(gmill_api, "update_pipeline_configuration", "p1"),
    call(gmill_api, "get_pipeline_history", "p1", 0, 1),
    call(gmill_api, "opt_for_system_stats"),
    call(gmill_api, "get_logs", 1, 2, 3, 4, 5),
    call(gmill_api, "get_stage_libraries_list", "https://repo"),
    call(gmill_api, "capture_snapshot", "p1", "s1"),
    call(gmill_api, "set_acl_subjects"),
    call(gmill_api, "set_pipeline_acl", "p1"),
    call(gmill_api, "start_pipeline", "p1", rev=0, revision=1),
    call(hly_api, "return_all_jobs", "o1", "NAME", "ASC", False, False, "", "ACTIVE", None,
         False, 0),
    call(hly_api, "get_jobs_count", "o1", False),
    call(hly_api, "get_job"),
    call(hly_api, "delete_job", "j1", 1, 2),
    call(hly_api, "import_jobs", jobs_file=io.BytesIO(), update=True),
    call(hly_api, "update_job", "j1", job_json={}, job_id="j2"),
    call(hly_api, "get_all_jobs_status", "o1", 0),
    call(hly_api, "get_job_status_history", "j1", offset=0),
    call(hly_api, "get_job_status_history_for_run", "s1", len=5),
    call(hly_api, "start_job"),
    call(hly_api, "stop_jobs", ["j1"], ["j2"]),
    call(hly_api, "get_all_registered_executors", "o1", "GATHERMILL", False, None, None, 0, 10,
         "NAME"),
    call(hly_api, "get_all_registered_executors", "o1", "GATHERMILL", False, None, None, 0, 10,
         "NAME", "ASC", len=10),
    call(hly_api, "get_all_registered_executor_versions", "o1"),
    call(hly_api, "get_gmill"),
    call(hly_api, "get_job_metrics"),
    call(hly_api, "get_job_count_by_status", "o1"),
    call(hly_api, "get_all_executor_stats", *range(7)),
    call(hly_api, "list_acl_audits", *range(6)),
    call(hly_api, "get_problematic_jobs", *range(12)),
    call(hly_api, "list_acl_audits", sort="TIME"),
    call(hly_api, "get_job_sankey_metrics", "j1", "RECORD_COUNT", "3", "e1", "LAST_1H"),
    call(hly_api, "get_job_time_series_metrics", {"metrics": []}),
    call(hly_api, "get_executor_cpu_usage_time_series", "e1", "LAST_5M", 1, 2, 3, 4),
    call(hly_api, "get_job_latest_metrics", "j1", executor_id="e1"),
])
def test_a_call_that_does_not_fit_is_refused_before_the_member_runs(method, args, kwargs):
    with pytest.raises(TypeError) as raised:
        method(Untouched(), *args, **kwargs)
    # The interpreter names the function by its qualified name from 3.10 on.
    name = method.__qualname__ if sys.version_info >= (3, 10) else method.__name__
    assert str(raised.value).startswith(name + "()")
