"""The engine front-end: a pipeline builder and the upload of what it builds.

A stage's document keeps every setting in its "configuration" list of name/value items;
an attribute set on a stage object is the configuration item of the same name.
"""

import re
from collections.abc import MutableMapping

from .constants import ENGINE_AUTHENTICATION_METHOD_FORM
from .gmill_api import ApiClient


class Gathermill:
    """An engine, reached through its REST client.

    Basic credentials are used when a user name or a password is given.
    """

    def __init__(self, server_url, username=None, password=None):
        method = None
        if username is not None or password is not None:
            method = ENGINE_AUTHENTICATION_METHOD_FORM
        self.api_client = ApiClient(server_url=server_url, authentication_method=method,
                                    username=username, password=password)

    def get_pipeline_builder(self):
        return PipelineBuilder()

    def add_pipeline(self, pipeline):
        """Create the pipeline on the engine under its title, then upload its document."""
        created = self.api_client.create_pipeline(pipeline.title, auto_generate_pipeline_id=True)
        pipeline_id = created.response.json()["pipelineId"]
        return self.api_client.update_pipeline(pipeline_id, pipeline._data)


class Items(MutableMapping):
    """A document's list of key/value items, as a map, in the order keys were first set."""

    def __init__(self, items, key="name"):
        self._items = items
        self._key = key

    def _find(self, key):
        for item in self._items:
            if item[self._key] == key:
                return item
        raise KeyError(key)

    def __getitem__(self, key):
        return self._find(key)["value"]

    def __setitem__(self, key, value):
        try:
            self._find(key)["value"] = value
        except KeyError:
            self._items.append({self._key: key, "value": value})

    def __delitem__(self, key):
        self._items.remove(self._find(key))

    def __iter__(self):
        return iter([item[self._key] for item in self._items])

    def __len__(self):
        return len(self._items)


class Stage:
    """One stage of a pipeline being built.

    ``a >> b`` feeds b from a new data output lane of a; ``a >= b`` feeds b from a's event
    lane.
    """

    def __init__(self, instance_name, label, type=None, library=None):
        object.__setattr__(self, "_data", {
            "instanceName": instance_name,
            "label": label,
            "type": type,
            "library": library,
            "configuration": [],
            "inputLanes": [],
            "outputLanes": [],
            "eventLanes": [],
        })

    @property
    def configuration(self):
        return Items(self._data["configuration"])

    def __setattr__(self, name, value):
        self.configuration[name] = value

    def __rshift__(self, other):
        lanes = self._data["outputLanes"]
        lane = "{}OutputLane{}".format(self._data["instanceName"], len(lanes))
        lanes.append(lane)
        other._data["inputLanes"].append(lane)
        return other

    def __ge__(self, other):
        lanes = self._data["eventLanes"]
        if not lanes:
            lanes.append("{}_EventLane".format(self._data["instanceName"]))
        other._data["inputLanes"].append(lanes[0])
        return other


class PipelineBuilder:
    """Collects stages; ``build`` makes the pipeline of all of them."""

    def __init__(self):
        self._stages = []
        self._start_event_stages = []
        self._stop_event_stages = []
        self._counts = {}

    def _new_stage(self, label, type=None, library=None):
        base = re.sub(r"[^0-9A-Za-z]", "", label)
        self._counts[base] = self._counts.get(base, 0) + 1
        return Stage("{}_{:02d}".format(base, self._counts[base]), label, type, library)

    def add_stage(self, label, type=None, library=None):
        stage = self._new_stage(label, type, library)
        self._stages.append(stage)
        return stage

    def add_start_event_stage(self, label, library=None):
        stage = self._new_stage(label, "executor", library)
        self._start_event_stages.append(stage)
        return stage

    def add_stop_event_stage(self, label, library=None):
        stage = self._new_stage(label, "executor", library)
        self._stop_event_stages.append(stage)
        return stage

    def build(self, title):
        return Pipeline(title, self._stages, self._start_event_stages, self._stop_event_stages)


class Pipeline:
    """A built pipeline; ``_data`` is the document uploaded to the engine."""

    def __init__(self, title, stages, start_event_stages, stop_event_stages):
        self._data = {
            "title": title,
            "stages": [stage._data for stage in stages],
            "startEventStages": [stage._data for stage in start_event_stages],
            "stopEventStages": [stage._data for stage in stop_event_stages],
            "parameters": [],
        }

    @property
    def title(self):
        return self._data["title"]

    def add_parameters(self, **parameters):
        """Add runtime parameters; a name given again takes the new value."""
        Items(self._data["parameters"], key="key").update(parameters)
