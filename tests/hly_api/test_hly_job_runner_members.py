"""What the job-runner and time-series methods hand get_params and the transport."""

import io

import pytest

from sdk import hly_api

from hly_wire import Stop, check_handed, transport_calls


ARCHIVE = io.BytesIO(b"zip")


@pytest.mark.parametrize("method, args, parameters, exclusions", [
    ("return_all_jobs", tuple("abcdefghijkl"),
     dict(zip("organization order_by order system removed filter_text job_status job_label "
              "rimlet offset len executor_type".split(), "abcdefghijkl"),
          with_wrapper=False, job_tag=None), "self"),
    ("get_jobs_count", ("o1", False, True),
     {"organization": "o1", "removed": False, "system": True}, "self"),
    ("import_jobs", (ARCHIVE,),
     {"jobs_file": ARCHIVE, "update_pipeline_refs": True, "update_num_instances": False,
      "update_runtime_parameters": False, "update_labels": False,
      "update_migrate_offsets": True}, ("self", "jobs_file")),
    ("get_all_job_tags", ("o1",),
     {"organization": "o1", "parent_id": None, "offset": None, "len": None, "order": None},
     "self"),
    ("get_all_jobs_status", ("o1", 0, 50),
     {"organization": "o1", "offset": 0, "len": 50, "with_wrapper": False}, "self"),
    ("get_job_status_history", ("j1", 0, 50),
     {"job_id": "j1", "offset": 0, "len": 50, "with_wrapper": False}, ("self", "job_id")),
    ("get_job_status_history_for_run", ("s1", 0, 50),
     {"job_status_id": "s1", "offset": 0, "len": 50, "with_wrapper": False},
     ("self", "job_status_id")),
    ("update_job_policies", ({"p": 1},), {"body": {"p": 1}, "organization": None},
     ("self", "body")),
    ("get_job_policies", ("j1",), {"job_id": "j1", "organization": None}, ("self", "job_id")),
    ("get_all_registered_executors", tuple("abcdefghi"),
     dict(zip("organization executor_type rimlet label version offset len_ order_by "
              "order".split(), "abcdefghi"), with_wrapper=False), "self"),
    ("get_all_registered_executor_versions", ("o1", "GATHERMILL"),
     {"organization": "o1", "executor_type": "GATHERMILL", "rimlet": False, "offset": 0,
      "len": -1, "with_wrapper": False}, "self"),
    ("get_all_executor_stats", (),
     {"label": None, "offset": None, "len": None, "order_by": "LAST_REPORTED_TIME",
      "order": "ASC", "executor_type": "GATHERMILL"}, "self"),
    ("get_job_metrics", ("j1",), {"job_id": "j1", "run_count": None, "gmill_id": None}, "self"),
    ("list_acl_audits", (),
     {"organization": None, "offset": None, "len": None, "sort_field": None,
      "sort_order": None}, "self"),
    ("get_job_sankey_metrics", ("j1", None, None, None, None, None),
     {"job_id": "j1", "metric_type": None, "pipeline_version": None, "gmill_id": None,
      "time_filter_condition": None, "include_error_count": None}, ("self", "job_id")),
    ("get_job_time_series_metrics", ({"q": 1}, "LAST_1H"),
     {"body": {"q": 1}, "time_filter_condition": "LAST_1H", "limit": 1000}, ("self", "body")),
    ("get_job_latest_metrics", ("j1",), {"job_id": "j1", "gmill_id": None}, ("self", "job_id")),
    ("get_executor_cpu_usage_time_series", ("e1",),
     {"executor_id": "e1", "time_filter_condition": "LAST_5M", "limit": None,
      "start_time": None, "end_time": None}, ("self", "executor_id")),
    ("get_job_record_throughput_time_series", ("j1",),
     {"job_id": "j1", "gmill_id": None, "time_filter_condition": "LAST_5M", "limit": None,
      "start_time": None, "end_time": None}, ("self", "job_id")),
])
def test_what_get_params_is_handed(helmary, client, handed, method, args, parameters,
                                   exclusions):
    check_handed(helmary, client, handed, (method, args, {}), parameters, exclusions)


def test_the_exclusion_tuples_are_made_once(client, handed):
    for _ in range(2):
        with pytest.raises(Stop):
            client.get_job_policies("j1")
    assert handed[0][1] is handed[1][1]


OFFSETS = io.BytesIO(b"{}")


@pytest.mark.parametrize("method, args, transport, keywords", [
    ("get_job", ("j1",), "_get", {"app": "jobrunner", "endpoint": "/v1/job/j1"}),
    ("delete_job", ("j1", 3), "_delete", {"app": "jobrunner", "endpoint": "/v3/job/j1"}),
    ("get_job_count_by_status", (), "_get",
     {"app": "jobrunner", "endpoint": "/v1/metrics/jobCountByStatus"}),
    ("list_acl_audits", (), "_get",
     {"app": "jobrunner", "endpoint": "/v1/metrics/listAclAudits", "params": {}}),
    ("create_job", ({},), "_put", {"app": "jobrunner", "endpoint": "/v1/jobs", "data": {}}),
    ("start_job", ("j1",), "_post", {"app": "jobrunner", "endpoint": "/v1/job/j1/start"}),
    ("import_jobs", (ARCHIVE, False, None, None, None, None), "_post",
     {"app": "jobrunner", "endpoint": "/v1/jobs/importJobs",
      "params": {"updatePipelineRefs": False}, "files": {"file": ARCHIVE},
      "headers": {"content-type": None}}),
    ("upload_job_offset", ("j1", OFFSETS), "_post",
     {"app": "jobrunner", "endpoint": "/v1/job/j1/uploadOffset", "files": {"file": OFFSETS},
      "headers": {"content-type": None}}),
    ("get_job_time_series_metrics", ([], "LAST_5M"), "_post",
     {"app": "timeseries", "endpoint": "/v1/metrics/query",
      "params": {"timeFilterCondition": "LAST_5M", "limit": 1000}, "data": []}),
])
def test_transport_gets_keywords_only(client, monkeypatch, method, args, transport, keywords):
    calls = transport_calls(monkeypatch, transport, "the response")
    result = getattr(client, method)(*args)
    assert calls == [((), keywords)]
    assert result.response == "the response" and result.api_client is client
