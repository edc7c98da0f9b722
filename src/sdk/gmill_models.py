"""Engine result models."""


class Snapshot:
    """A captured snapshot of a pipeline."""

    def __init__(self, api_client, snapshot):
        self.api_client = api_client
        self.snapshot = snapshot


class Preview:
    """The data a pipeline preview produced."""

    def __init__(self, pipeline_id, previewer_id, preview):
        self.pipeline_id = pipeline_id
        self.previewer_id = previewer_id
        self.preview = preview
