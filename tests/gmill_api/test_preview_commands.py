"""Snapshot, preview and validation commands: their waits and the models they build."""

import pytest

from sdk import gmill_api, gmill_models


def snapshot_command(client, response=None):
    return gmill_api.SnapshotCommand(client, response, "p1", "snap", "lbl")


def preview_command(cls, client, response=None):
    return cls(client, response, "p1", "pv")


# --- SnapshotCommand ----------------------------------------------------------------------

def test_snapshot_wait_ends_when_in_progress_is_false(scripted, client, fake_clock, logs):
    command = snapshot_command(client)
    scripted.then("/snapshot/snap/status", {"inProgress": True, "seq": 1})
    scripted.then("/snapshot/snap/status", {"inProgress": False, "seq": 2})

    assert command.wait_for_finished() is command

    assert scripted.all_answered() and fake_clock.sleeps == [1]
    assert command.response.json()["seq"] == 2
    assert [request.args.to_dict() for request, _ in scripted.server.log] == [{"rev": "0"}] * 2
    assert logs.messages[0] == "Waiting for snapshot to be captured..."
    assert logs.messages[-1] == "Pipeline (p1) snapshot (snap) complete (took 1.00 s)."


@pytest.mark.parametrize("in_progress", [None, 0, "false", [], True])
def test_only_the_boolean_false_ends_the_snapshot_wait(scripted, client, in_progress):
    command = snapshot_command(client)
    scripted.always("/snapshot/snap/status", {"inProgress": in_progress})

    with pytest.raises(TimeoutError,
                       match=r"^Timed out after 2 seconds while waiting for status FINISHED\.$"):
        command.wait_for_finished(2)
    assert len(scripted.asked) == 2


def test_snapshot_status_without_in_progress_fails(scripted, client):
    command = snapshot_command(client)
    scripted.then("/snapshot/snap/status", {"status": "DONE"})

    with pytest.raises(KeyError, match="inProgress"):
        command.wait_for_finished()
    assert command.response.json() == {"status": "DONE"}


def test_snapshot_property_merges_status_and_data_afresh(scripted, client):
    held = scripted.held({"held": True})
    command = snapshot_command(client, held)
    for _ in range(2):
        scripted.then("/snapshot/snap/status", {"name": "snap", "inProgress": False, "shared": "status"})
        scripted.then("/snapshot/snap", {"shared": "data", "snapshotBatches": [[]]})

    first, second = command.snapshot, command.snapshot

    assert scripted.all_answered() and first is not second
    assert isinstance(first, gmill_models.Snapshot) and first.api_client is client
    assert first.snapshot == {"name": "snap", "inProgress": False, "shared": "data",
                              "snapshotBatches": [[]]}
    assert [request.args.to_dict() for request, _ in scripted.server.log][:2] == \
        [{"rev": "0"}, {"rev": "0", "snapshotLabel": "lbl"}]
    assert command.response is held


def test_snapshot_property_sends_no_data_read_for_a_status_that_is_no_map(scripted, client):
    command = snapshot_command(client)
    scripted.then("/snapshot/snap/status", [1, 2])

    with pytest.raises(AttributeError):
        command.snapshot
    assert scripted.asked == ["/snapshot/snap/status"]


def test_snapshot_property_is_read_only(client):
    with pytest.raises(AttributeError):
        snapshot_command(client).snapshot = None


# --- PreviewCommand -----------------------------------------------------------------------

def test_preview_wait_ends_on_finished_only(scripted, client, fake_clock, logs):
    command = preview_command(gmill_api.PreviewCommand, client)
    for seq, state in enumerate(["RUNNING", "finished", "FINISHED"], 1):
        scripted.then("/preview/pv/status", {"status": state, "seq": seq})

    assert command.wait_for_finished() is command

    assert scripted.all_answered() and fake_clock.sleeps == [1, 1]
    assert command.response.json()["seq"] == 3
    assert logs.messages[0] == "Waiting for preview to be finished..."
    assert logs.messages[-1] == "Pipeline (p1) preview (pv) reached state : FINISHED"


def test_preview_property_reads_the_data_on_every_read(scripted, client):
    held = scripted.held({"held": True})
    command = preview_command(gmill_api.PreviewCommand, client, held)
    scripted.then("/preview/pv", {"batchesOutput": [1]}).then("/preview/pv", {"batchesOutput": [2]})

    first, second = command.preview, command.preview

    assert scripted.all_answered()
    assert isinstance(first, gmill_models.Preview)
    assert (first.pipeline_id, first.previewer_id, first.preview) == ("p1", "pv", {"batchesOutput": [1]})
    assert second.preview == {"batchesOutput": [2]}
    assert command.response is held
    with pytest.raises(AttributeError):
        command.preview = None


# --- ValidateCommand and ConnectionValidateCommand ----------------------------------------

VALIDATIONS = [
    # class, statuses read, whether the preview data is read at the end
    (gmill_api.ValidateCommand, ["VALID"], False),
    (gmill_api.ValidateCommand, ["VALIDATING", "VALID"], False),
    (gmill_api.ValidateCommand, ["VALIDATING", "INVALID"], True),
    (gmill_api.ValidateCommand, ["valid"], True),
    (gmill_api.ValidateCommand, [None], True),
    (gmill_api.ValidateCommand, ["RUNNING"], True),  # not a waiting status here
    (gmill_api.ConnectionValidateCommand, ["CREATED", "STARTING", "RUNNING", "VALIDATING", "VALID"],
     True),
    (gmill_api.ConnectionValidateCommand, ["INVALID"], True),
]


@pytest.mark.parametrize("cls, states, data_read", VALIDATIONS)
def test_validation_wait_polls_its_waiting_statuses(scripted, client, fake_clock, logs, cls,
                                                    states, data_read):
    command = preview_command(cls, client, scripted.held({"previewerId": "pv"}))
    for seq, state in enumerate(states, 1):
        scripted.then("/preview/pv/status", {"status": state, "seq": seq})
    if data_read:
        scripted.then("/preview/pv", {"batchesOutput": []})

    assert command.wait_for_validate() is command

    assert scripted.all_answered()
    assert fake_clock.sleeps == [1] * (len(states) - 1)
    held = command.response.json()
    assert held == ({"batchesOutput": []} if data_read else {"status": states[-1], "seq": len(states)})
    assert logs.messages[0] == "Waiting for validate to be finished ..."
    assert logs.messages[-1] == "Pipeline (p1) preview (pv) reached state : {}".format(states[-1])


def test_failed_data_read_leaves_the_final_status_held(scripted, client):
    command = preview_command(gmill_api.ConnectionValidateCommand, client)
    scripted.then("/preview/pv/status", {"status": "INVALID"}).then("/preview/pv", {}, status=500)

    with pytest.raises(gmill_api.InternalServerError):
        command.wait_for_validate()
    assert command.response.json() == {"status": "INVALID"}


# --- what the four waits on snapshot and preview status share ----------------------------

WAITS = [
    # make the command, run its wait, status path, a final answer
    (snapshot_command, lambda c, t: c.wait_for_finished(t), "/snapshot/snap/status",
     {"inProgress": False}),
    (lambda cl, r: preview_command(gmill_api.PreviewCommand, cl, r),
     lambda c, t: c.wait_for_finished(t), "/preview/pv/status", {"status": "FINISHED"}),
    (lambda cl, r: preview_command(gmill_api.ValidateCommand, cl, r),
     lambda c, t: c.wait_for_validate(t), "/preview/pv/status", {"status": "VALID"}),
    (lambda cl, r: preview_command(gmill_api.ConnectionValidateCommand, cl, r),
     lambda c, t: c.wait_for_validate(t), "/preview/pv/status", {"status": "VALID"}),
]
WAIT_IDS = ["snapshot", "preview", "validate", "connection-validate"]
# An answer that keeps each of the four waiting.
BUSY = {"inProgress": True, "status": "VALIDATING"}


@pytest.mark.parametrize("make, wait, path, final", WAITS, ids=WAIT_IDS)
def test_first_read_ignores_the_held_answer(scripted, client, fake_clock, make, wait, path, final):
    # The held answer would end every wait; the wait still reads the status first.
    command = make(client, scripted.held({"inProgress": False, "status": "FINISHED"}))
    scripted.then(path, BUSY)
    scripted.then(path, final)
    if isinstance(command, gmill_api.ConnectionValidateCommand):
        scripted.then("/preview/pv", {})

    wait(command, 30)

    assert scripted.all_answered() and fake_clock.sleeps == [1]


@pytest.mark.parametrize("make, wait, path, final", WAITS, ids=WAIT_IDS)
def test_empty_status_is_read_again_after_the_pause(scripted, client, fake_clock, logs, make, wait,
                                                    path, final):
    command = make(client, None)
    scripted.then(path, b"").then(path, b"").then(path, final)
    if isinstance(command, gmill_api.ConnectionValidateCommand):
        scripted.then("/preview/pv", {})

    wait(command, 30)

    assert scripted.all_answered() and fake_clock.sleeps == [1, 1]
    assert logs.messages[1:3] == ["response.content: b''"] * 2


@pytest.mark.parametrize("make, wait, path, final", WAITS, ids=WAIT_IDS)
def test_only_empty_answers_are_read_a_second_apart_until_the_deadline(scripted, client,
                                                                       fake_clock, make, wait, path,
                                                                       final):
    command = make(client, None)
    scripted.always_empty(path)  # each answer takes one second of the fake clock

    with pytest.raises(Exception, match="^Timed out after 3 seconds"):
        wait(command, 3)
    assert scripted.asked == [path] * 2 and fake_clock.sleeps == [1, 1]
    assert command.response.content == b""


@pytest.mark.parametrize("make, wait, path, final", WAITS, ids=WAIT_IDS)
def test_status_read_failure_ends_the_wait(scripted, client, make, wait, path, final):
    held = scripted.held({})
    command = make(client, held)
    scripted.then(path, BUSY)
    scripted.then(path, {}, status=500)

    with pytest.raises(gmill_api.InternalServerError):
        wait(command, 30)
    assert scripted.all_answered()
    assert command.response.json() == BUSY
