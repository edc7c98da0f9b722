"""The engine module's members document themselves: a summary, the arguments, the result."""

import pydoc

import doc_style
import pytest

from sdk import gmill_api

MEMBERS = list(doc_style.members(gmill_api, "sdk.gmill_api"))

# The waits and the credential change that return nothing.
RETURN_NOTHING = {
    ("ApiClient", "set_user"), ("PipelineCommand", "wait_for_status"),
    ("StartPipelineCommand", "wait_for_finished"),
    ("StartPipelineCommand", "wait_for_pipeline_error_records_count"),
    ("StartPipelineCommand", "wait_for_pipeline_output_records_count"),
    ("StartPipelineCommand", "wait_for_pipeline_batch_count"),
    ("StartPipelineCommand", "wait_for_counters_metric"),
    ("StopPipelineCommand", "wait_for_stopped"),
}


@pytest.mark.parametrize("cls, name, function", [
    pytest.param(*member, id="{}.{}".format(member[0].__name__, member[1]))
    for member in MEMBERS if doc_style.is_public(member[1])])
def test_every_public_member_documents_its_arguments_and_result(cls, name, function):
    doc_style.check(cls, name, function,
                    returns_value=(cls.__name__, name) not in RETURN_NOTHING)


def test_every_public_member_is_seen():
    public = {(cls.__name__, name) for cls, name, _ in MEMBERS if doc_style.is_public(name)}
    assert len([name for cls, name in public if cls == "ApiClient"]) == 62
    assert ("SnapshotCommand", "snapshot") in public and ("PreviewCommand", "preview") in public


def test_constructors_carry_no_documentation_of_their_own():
    for cls, name, function in MEMBERS:
        if name == "__init__":
            assert function.__doc__ is None, cls.__name__


@pytest.mark.parametrize("member, text", [
    (gmill_api.ApiClient._handle_http_error,
     "Specific error handling for GMILL, to make better error reporting where applicable."),
    (gmill_api.ApiClient.get_gmill_info, "Get GMILL info."),
    (gmill_api.ApiClient.get_snapshot_status, "Get the status of a snapshot."),
    (gmill_api.ApiClient.get_snapshot_data, "Get snapshot data."),
    (gmill_api.SnapshotCommand.snapshot, "The Snapshot object returned by this snapshot command."),
    (gmill_api.SnapshotCommand.wait_for_finished, "Wait for snapshot to complete."),
    (gmill_api.ValidateCommand.wait_for_validate, "Wait for validate to be finished."),
    (gmill_api.ConnectionValidateCommand.wait_for_validate, "Wait for validate to be finished."),
])
def test_the_given_texts_begin_the_documentation(member, text):
    assert member.__doc__.startswith(text)


def test_the_five_status_errors_carry_their_single_line():
    for name, text in [("StatusError", "Parent class for pipeline status errors."),
                       ("StartError", "Pipeline start error."),
                       ("RunningError", "Pipeline running error."),
                       ("RunError", "Pipeline run error."),
                       ("ConnectError", "Pipeline connect error.")]:
        assert getattr(gmill_api, name).__doc__ == text


@pytest.mark.parametrize("name, fields", [
    ("Command", ["api_client", "response"]),
    ("PipelineCommand", ["api_client", "response"]),
    ("SnapshotCommand", ["api_client", "response", "pipeline_id", "snapshot_name",
                         "snapshot_label"]),
    ("ValidateCommand", ["api_client", "response", "pipeline_id", "previewer_id"]),
])
def test_command_classes_document_their_constructor_arguments(name, fields):
    _, _, args, _ = doc_style.sections(getattr(gmill_api, name).__doc__)
    assert [entry.split(" ")[0] for entry in args] == fields


def test_help_shows_summary_arguments_and_result():
    text = pydoc.render_doc(gmill_api.ApiClient.start_pipeline, renderer=pydoc.plaintext)
    for part in ["start_pipeline(self, pipeline_id, rev=0, runtime_parameters=None)",
                 "Start a pipeline.", "Args:", "rev (:obj:`int`, optional): Pipeline revision. "
                 "Default: ``0``.", "Returns:",
                 "An instance of :py:class:`gmill_api.StartPipelineCommand`."]:
        assert part in text
