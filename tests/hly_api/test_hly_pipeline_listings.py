"""Pipeline store listings: count, pipelines, fragments, templates, fragment users, groups."""

import pytest

from hly_wire import call, refused, row, run

SP = "/pipelinestore/rest"
PAGE = (0, 50, "NAME", "ASC")
PAGE_QUERY = {"offset": "0", "len": "50", "orderBy": "NAME", "order": "ASC"}
# organization, pipeline_label_id, paging, system, filter_text, only_published, execution_modes
FILTERS = ("o1", "l1") + PAGE + ("false", "orders", True, "STREAMING")
FILTER_QUERY = dict(PAGE_QUERY, organization="o1", pipelineLabelId="l1", system="false",
                    filterText="orders", onlyPublished="True", executionModes="STREAMING",
                    startTime="-1", endTime="-1")
TEMPLATE_FILTERS = ("l1",) + PAGE + ("false", "orders", "BATCH")
TEMPLATE_QUERY = dict(PAGE_QUERY, pipelineLabelId="l1", system="false", filterText="orders",
                      executionModes="BATCH", startTime="-1", endTime="-1")

CASES = [
    row(call("get_pipelines_count", "o1", False), "GET", SP + "/v1/pipelines/count",
        query={"organization": "o1", "system": "False"}),
    row(call("return_all_pipelines", *FILTERS), "GET", SP + "/v1/pipelines", query=FILTER_QUERY),
    row(call("return_all_pipelines", *FILTERS, 10, 20, ["u1", "u2", "u3"], False), "GET",
        SP + "/v1/pipelines",
        query=dict(FILTER_QUERY, startTime="10", endTime="20", userIds=["u1", "u2", "u3"],
                   draft="False")),
    row(call("return_all_pipeline_fragments", *FILTERS), "GET", SP + "/v1/pipelines/fragments",
        query=FILTER_QUERY),
    row(call("return_all_pipeline_fragments", *FILTERS, draft=True), "GET",
        SP + "/v1/pipelines/fragments", query=dict(FILTER_QUERY, draft="True")),
    row(call("return_all_pipeline_templates", *TEMPLATE_FILTERS), "GET",
        SP + "/v1/pipelines/templates", query=TEMPLATE_QUERY),
    row(call("return_all_pipeline_templates", *TEMPLATE_FILTERS, user_ids=["u1"]), "GET",
        SP + "/v1/pipelines/templates", query=dict(TEMPLATE_QUERY, userIds="u1")),
    row(call("get_pipelines_using_fragment", "c9", *PAGE), "GET",
        SP + "/v1/pipelineCommit/c9/pipelinesUsingFragment", query=PAGE_QUERY),
    row(call("get_pipelines_created_by_users_in_a_group", "g1", "o1", *PAGE, "false", None, False,
             "BATCH", 100, 200), "GET", SP + "/v1/metrics/pipelines",
        query=dict(PAGE_QUERY, group="g1", organization="o1", system="false",
                   onlyPublished="False", executionModes="BATCH", startTime="100",
                   endTime="200")),
]


@pytest.mark.parametrize("case", CASES)
def test_pipeline_listing_requests(helmary, client, case):
    run(helmary, client, case)


@pytest.mark.parametrize("called", [
    call("get_pipelines_count", "o1"),
    call("get_pipelines_using_fragment", "c9", 0, 50, "NAME"),
    call("get_pipelines_created_by_users_in_a_group", "g1", "o1", *PAGE, "false", None, False,
         "BATCH", 100),
    call("return_all_pipelines", *FILTERS[:-1]),
    call("return_all_pipeline_templates", *TEMPLATE_FILTERS, organization="o1"),
    call("return_all_pipeline_templates", *TEMPLATE_FILTERS, only_published=True),
    call("return_all_pipeline_templates", *TEMPLATE_FILTERS, draft=True),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
