"""The quellet program as a user runs it, and the module behind it."""

import inspect
import logging
import os
import pty
import select
import subprocess
import sys
import types

import pytest

from quellet_program import QUELLET, program

TABLE = ("--connect", "jdbc:postgresql://db/sales", "--username", "reader", "--table", "orders")


def test_program_uploads_a_table_import(engine):
    result = program(*TABLE, "--password", "db-secret", "--gmill-url", engine.url,
                     "--gmill-username", "admin", "--gmill-password", "engine-secret")
    assert result.returncode == 0, result.stderr
    upload = engine.upload
    assert upload.title == 'Quellet Import of Table "orders"'
    assert dict(upload.parameters)["PASSWORD"] == "db-secret"
    assert engine.requests("POST")[0].authorization.password == "engine-secret"
    lines = result.stderr.splitlines()
    assert [line for line in lines if ":root:" in line] == [
        "INFO:root:Connecting to GMILL running on " + engine.url,
        "INFO:root:Uploading pipeline to GMILL"]
    assert lines[0].startswith("INFO:root:Connecting")
    assert any(line.startswith("DEBUG:sdk.gmill_api:") for line in lines)
    for secret in ("db-secret", "engine-secret"):
        assert secret not in result.stderr + result.stdout


def test_program_uploads_a_query_import(engine):
    result = program("--connect", "c", "--username", "u", "-e", "SELECT * WHERE $CONDITIONS",
                     "--target-dir", "/data/q", "--gmill-url", engine.url)
    assert result.returncode == 0, result.stderr
    upload = engine.upload
    assert upload.title == "Quellet Query Import"
    assert upload.labels[0] == "JDBC Query Consumer"
    assert upload.config("JDBC Query Consumer")["query"] == "SELECT * WHERE (1=1)"


def test_password_in_the_engine_url_is_masked_in_the_log(engine):
    url = engine.url.replace("http://", "http://admin:p%40ss:word@")
    result = program(*TABLE, "--gmill-url", url)
    assert result.returncode == 0, result.stderr
    assert result.stderr.splitlines()[0] == (
        "INFO:root:Connecting to GMILL running on " + engine.url.replace("http://", "http://admin:***@"))
    assert "p%40ss" not in result.stderr
    # The front-end got the URL as given: its credentials reached the engine.
    assert engine.requests("POST")[0].authorization.password == "p@ss:word"


def test_prompt_reads_the_password_without_echo(engine):
    controller, terminal = pty.openpty()
    process = subprocess.Popen(
        [sys.executable, QUELLET, *TABLE, "-P", "--gmill-url", engine.url], stdin=terminal,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
    os.close(terminal)
    try:
        said = b""
        while b"Enter password: " not in said:
            ready, _, _ = select.select([process.stderr], [], [], 30)
            assert ready, said
            chunk = os.read(process.stderr.fileno(), 4096)
            assert chunk, said
            said += chunk
        os.write(controller, b"typed secret\n")
        _, rest = process.communicate(timeout=30)
        echoed = b""
        while select.select([controller], [], [], 0)[0]:
            try:
                chunk = os.read(controller, 4096)
            except OSError:
                break
            if not chunk:
                break
            echoed += chunk
    finally:
        os.close(controller)
        if process.poll() is None:
            process.kill()
    assert process.returncode == 0, rest
    assert b"typed secret" not in echoed and b"typed secret" not in said + rest
    assert dict(engine.upload.parameters)["PASSWORD"] == "typed secret"


@pytest.mark.parametrize("url, logged", [
    ("http://engine:18630", None),
    ("http://admin@engine:18630/x?a=b@c", None),
    ("engine:18630", None),
    ("http://engine:18630/a:b@c", None),
    ("", None),
    ("https://a:b:c@d@engine/x@y", "https://a:***@engine/x@y"),
    ("u:p@engine:18630", "u:***@engine:18630"),
    ("http://u:p\udcff@engine", "http://u:***@engine"),
])
def test_engine_url_in_the_log(quellet, monkeypatch, caplog, url, logged):
    recorded = fake_front_end(quellet, monkeypatch)
    caplog.set_level(logging.INFO)
    monkeypatch.setattr(sys, "argv", ["quellet", *TABLE, "--gmill-url", url])
    quellet.main()
    assert caplog.records[0].getMessage() == "Connecting to GMILL running on " + (logged or url)
    assert recorded["server_url"] == url


def fake_front_end(quellet, monkeypatch):
    """Replaces the engine front-end module with one that records what it was given."""
    from sdk import gmill
    recorded = {}

    class Gathermill:
        def __init__(self, **keywords):
            recorded.update(keywords)

        def get_pipeline_builder(self):
            return gmill.PipelineBuilder()

        def add_pipeline(self, pipeline):
            recorded["pipeline"] = pipeline

    monkeypatch.setattr(quellet, "gmill", types.SimpleNamespace(Gathermill=Gathermill))
    return recorded


def test_defaults_reach_the_front_end_and_main_ignores_its_argument(quellet, monkeypatch,
                                                                    caplog):
    recorded = fake_front_end(quellet, monkeypatch)
    caplog.set_level(logging.INFO)
    monkeypatch.setattr(sys, "argv", ["quellet", *TABLE])
    assert quellet.main(["--table", "other"]) is None
    assert list(recorded)[:3] == ["server_url", "username", "password"]
    assert recorded["server_url"] == "http://localhost:18630"
    assert recorded["username"] is None and recorded["password"] is None
    assert recorded["pipeline"].title == 'Quellet Import of Table "orders"'
    assert [(record.name, record.levelname, record.getMessage()) for record in caplog.records] == [
        ("root", "INFO", "Connecting to GMILL running on http://localhost:18630"),
        ("root", "INFO", "Uploading pipeline to GMILL")]


def test_refusal_comes_after_the_first_log_line_and_the_front_end(quellet, monkeypatch, caplog):
    recorded = fake_front_end(quellet, monkeypatch)
    caplog.set_level(logging.INFO)
    monkeypatch.setattr(sys, "argv", ["quellet", "--connect", "c", "--username", "u"])
    with pytest.raises(SystemExit):
        quellet.main()
    assert "server_url" in recorded and "pipeline" not in recorded
    assert [record.getMessage() for record in caplog.records] == [
        "Connecting to GMILL running on http://localhost:18630"]


def test_process_sets_args_and_builder(quellet, monkeypatch):
    fake_front_end(quellet, monkeypatch)
    monkeypatch.setattr(sys, "argv", ["quellet", *TABLE])
    importer = quellet.QuelletImporter()
    assert importer.process() is None
    assert importer.args.table == "orders"
    assert type(importer.builder).__name__ == "PipelineBuilder"


@pytest.mark.parametrize("flag", ["-h", "--help"])
def test_help(flag):
    result = program(flag)
    assert result.returncode == 0 and result.stderr == ""
    text = result.stdout
    assert text.startswith("usage: quellet [-h] [--gmill-username GMILL_USERNAME]")
    assert "\nQuellet Import Tool (Technical Preview)\n" in text
    assert "--connect CONNECT" in text and "-z, --compress" in text
    # From 3.13 on argparse names an option's value once: "-e, --query QUERY".
    assert "-e QUERY, --query QUERY" in text or "-e, --query QUERY" in text
    for help_text in ("Username for the Kestrune Gathermill connection",
                      "Password for the Kestrune Gathermill connection",
                      "URL of Kestrune Gathermill where to upload generated pipeline.",
                      "Stage library name for Hadoop distribution, example: "
                      "kestrune-gathermill-cdh_5_12-lib",
                      "JDBC URL for your HiveServer2."):
        assert help_text in text
    assert text.rstrip().endswith("https://community.kestrune.com")


def test_namespace_and_class_shapes(quellet):
    assert [name for name in vars(quellet) if not name.startswith("__")] == [
        "argparse", "logging", "gmill", "QuelletImporter", "main"]
    from sdk import gmill
    assert quellet.gmill is gmill
    cls = quellet.QuelletImporter
    assert cls.__bases__ == (object,) and cls.__module__ == "sdk.examples.quellet"
    members = [name for name in vars(cls) if not name.startswith("__")]
    assert members == [
        "_is_mapr", "_fs_target_stage", "_fs_executor_stage", "_is_compress",
        "_avro_compression_codec", "_delimited_compression_codec", "parse_arguments",
        "num_of_threads", "hive_table_name", "no_more_data", "set_hikary_configs",
        "read_from_query", "read_from_table", "write_to_hdfs", "write_to_hive",
        "calculate_target_dir", "prepare_parameters", "processing_fragment",
        "destination_fragment", "process"]
    assert all(isinstance(vars(cls)[name], property) for name in members[:6])
    for name in ("no_more_data", "set_hikary_configs"):
        assert str(inspect.signature(getattr(cls, name))) == "(self, origin)"
    assert str(inspect.signature(cls.prepare_parameters)) == "(self, pipeline)"
    assert str(inspect.signature(cls.process)) == "(self)"
    assert str(inspect.signature(quellet.main)) == "(args=None)"
    assert quellet.main.__module__ == "sdk.examples.quellet"


LOADING = """
import logging, sys
{before}
from sdk.examples import quellet
root = logging.getLogger()
print(root.level, [(type(h).__name__, getattr(h, "stream", None) is sys.stderr) for h in root.handlers])
"""


@pytest.mark.parametrize("before, shown", [
    ("", "10 [('StreamHandler', True)]"),
    ("logging.getLogger().addHandler(logging.NullHandler())", "30 [('NullHandler', False)]"),
], ids=["unconfigured", "configured"])
def test_loading_configures_the_root_logger_only_when_unconfigured(before, shown):
    result = subprocess.run([sys.executable, "-c", LOADING.format(before=before)],
                            capture_output=True, text=True, timeout=60)
    assert result.stdout.strip() == shown, result.stderr
