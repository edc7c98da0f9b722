"""Job and engine metrics over time, from the time-series app."""

import pytest

from hly_wire import call, row, run

TS = "/timeseries/rest"
WINDOW = {"timeFilterCondition": "LAST_5M"}

CASES = [
    row(call("get_job_sankey_metrics", "j1", "RECORD_COUNT", "3", "e1", "LAST_1H", True), "GET",
        TS + "/v1/metrics/job/j1/sankey",
        query={"metricType": "RECORD_COUNT", "pipelineVersion": "3", "gmillId": "e1",
               "timeFilterCondition": "LAST_1H", "includeErrorCount": "True"}),
    row(call("get_job_sankey_metrics", "j1", None, None, None, None, None), "GET",
        TS + "/v1/metrics/job/j1/sankey"),
    row(call("get_job_time_series_metrics", {"metrics": ["cpu"]}, "LAST_1H"), "POST",
        TS + "/v1/metrics/query", query={"timeFilterCondition": "LAST_1H", "limit": "1000"},
        body={"metrics": ["cpu"]}),
    row(call("get_job_time_series_metrics", {}, "LAST_5M", 10), "POST", TS + "/v1/metrics/query",
        query={"timeFilterCondition": "LAST_5M", "limit": "10"}),
    row(call("get_job_latest_metrics", "j1"), "GET", TS + "/v1/metrics/job/j1/latestMetrics"),
    row(call("get_job_latest_metrics", "j1", "e1"), "GET",
        TS + "/v1/metrics/job/j1/latestMetrics", query={"gmillId": "e1"}),
    row(call("get_job_record_count_for_all_runs", "j1"), "GET",
        TS + "/v1/metrics/job/j1/recordCountsForAllRuns"),
    row(call("get_job_record_count_for_all_runs", "j1", gmill_id="e1"), "GET",
        TS + "/v1/metrics/job/j1/recordCountsForAllRuns", query={"gmillId": "e1"}),
    row(call("get_executor_cpu_usage_time_series", "e1"), "GET",
        TS + "/v1/metrics/executor/e1/cpu", query=WINDOW),
    row(call("get_executor_cpu_usage_time_series", "e1", "LAST_1H", 100, 1700000000000,
             1700003600000), "GET", TS + "/v1/metrics/executor/e1/cpu",
        query={"timeFilterCondition": "LAST_1H", "limit": "100", "startTime": "1700000000000",
               "endTime": "1700003600000"}),
    row(call("get_executor_memory_usage_time_series", "e1", start_time=1, end_time=2), "GET",
        TS + "/v1/metrics/executor/e1/memory",
        query=dict(WINDOW, startTime="1", endTime="2")),
    row(call("get_job_record_count_time_series", "j1"), "GET",
        TS + "/v1/metrics/job/j1/recordCount", query=WINDOW),
    row(call("get_job_record_count_time_series", "j1", "e1", "LAST_24H", 5, 10, 20), "GET",
        TS + "/v1/metrics/job/j1/recordCount",
        query={"gmillId": "e1", "timeFilterCondition": "LAST_24H", "limit": "5",
               "startTime": "10", "endTime": "20"}),
    row(call("get_job_record_throughput_time_series", "j1", limit=0), "GET",
        TS + "/v1/metrics/job/j1/recordThroughput", query=dict(WINDOW, limit="0")),
]


@pytest.mark.parametrize("case", CASES)
def test_time_series_requests(helmary, client, case):
    run(helmary, client, case)


def test_a_success_answer_is_returned_unread(helmary, client):
    helmary.expect_request(TS + "/v1/metrics/job/j1/latestMetrics").respond_with_data(
        "<not json>", content_type="text/plain")
    command = client.get_job_latest_metrics("j1")
    assert command.response.text == "<not json>"
