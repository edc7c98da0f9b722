"""A loopback engine that records the pipeline the converter uploads, and ways to run it."""

import json
import logging
import re
import sys

import pytest

PIPELINE_ID = "quellet0a1b2c3d"


def _load_quellet():
    # Loading configures the root logger; the rest of the session keeps its own logging.
    root = logging.getLogger()
    handlers, level = root.handlers[:], root.level
    from sdk.examples import quellet
    root.handlers[:] = handlers
    root.setLevel(level)
    return quellet


quellet_module = _load_quellet()


class Upload:
    """The pipeline document the engine received, read back by stage label."""

    def __init__(self, title, document):
        self.title = title
        self.document = document
        self.stages = document["stages"]
        self.labels = [stage["label"] for stage in self.stages]
        self.start_events = [stage["label"] for stage in document["startEventStages"]]
        self.stop_events = [stage["label"] for stage in document["stopEventStages"]]
        self.parameters = [(item["key"], item["value"]) for item in document["parameters"]]

    def stage(self, label):
        every = self.stages + self.document["startEventStages"] + self.document["stopEventStages"]
        found = [stage for stage in every if stage["label"] == label]
        assert len(found) == 1, label
        return found[0]

    def configuration(self, label):
        """The stage's configuration items, in order, as (name, value) pairs."""
        return self.configuration_of(self.stage(label))

    @staticmethod
    def configuration_of(stage):
        return [(item["name"], item["value"]) for item in stage["configuration"]]

    def config(self, label):
        return dict(self.configuration(label))

    @property
    def edges(self):
        """Every connection as "from >> to" (data) or "from >= to" (events), by label: stage
        by stage, data lanes in their order before the event lane."""
        consumers = {}
        for stage in self.stages:
            for lane in stage["inputLanes"]:
                consumers.setdefault(lane, []).append(stage["label"])
        edges = []
        for stage in self.stages:
            for kind, lanes in ((">>", stage["outputLanes"]), (">=", stage["eventLanes"])):
                for lane in lanes:
                    for consumer in consumers.get(lane, []):
                        edges.append("{} {} {}".format(stage["label"], kind, consumer))
        return edges


class Engine:
    """The loopback engine: answers the client's information read, the pipeline creation and
    the document upload."""

    def __init__(self, server):
        self.server = server
        server.expect_request("/rest/v1/system/info").respond_with_json({"version": "5.2.0"})
        server.expect_request(re.compile("/rest/v1/pipeline/[^/]+"), method="PUT") \
            .respond_with_json({"pipelineId": PIPELINE_ID})
        server.expect_request("/rest/v1/pipeline/" + PIPELINE_ID, method="POST") \
            .respond_with_json({"pipelineId": PIPELINE_ID})

    @property
    def url(self):
        return self.server.url_for("/").rstrip("/")

    def requests(self, method):
        return [request for request, _ in self.server.log if request.method == method]

    @property
    def upload(self):
        """The one pipeline uploaded, or None when nothing was."""
        created, uploaded = self.requests("PUT"), self.requests("POST")
        if not uploaded:
            return None
        assert len(created) == len(uploaded) == 1
        title = created[0].path[len("/rest/v1/pipeline/"):]
        return Upload(title, json.loads(uploaded[0].get_data()))

    @property
    def changed(self):
        """Whether any request but the information read reached the engine."""
        return bool(self.requests("PUT") or self.requests("POST"))


@pytest.fixture
def engine(httpserver):
    return Engine(httpserver)


@pytest.fixture
def quellet():
    return quellet_module


@pytest.fixture
def run(engine, monkeypatch):
    """Runs the converter in this process on a command line, against the loopback engine."""
    def run(*argv, url=True):
        command_line = ["quellet", *argv]
        if url:
            command_line += ["--gmill-url", engine.url]
        monkeypatch.setattr(sys, "argv", command_line)
        quellet_module.main()
        return engine.upload
    return run

