"""Member documentation composed from a summary, the signature, the glossaries and the result."""

import pytest

from sdk import _runtime_probe as probe

GLOSSARY = [("job_id", "str", "Job ID."), ("ids", "list or str", "IDs, or their JSON text."),
            ("client", ":py:class:`probe.Client`", "The client.")]


def test_a_member_without_summary_has_no_documentation():
    assert probe.compose(None, "job_id", glossary=GLOSSARY) is None


def test_a_summary_alone_is_the_whole_text():
    assert probe.compose("Get a job.", "") == "Get a job."


def test_sections_follow_the_summary_in_the_class_layout():
    text = probe.compose("Get a job.", "job_id, ids, client, limit=LIMIT, order='ASC', page=0",
                         note="First line.\nSecond line.", returns="The job.",
                         terms=[("limit", "int", "Largest number."),
                                ("order", "str", "Sort order.")],
                         args=[("page", "int", "Page.")], glossary=GLOSSARY)
    assert text == (
        "Get a job.\n"
        "\n"
        "        First line.\n"
        "        Second line.\n"
        "\n"
        "        Args:\n"
        "            job_id (:obj:`str`): Job ID.\n"
        "            ids (:obj:`list` or :obj:`str`): IDs, or their JSON text.\n"
        "            client (:py:class:`probe.Client`): The client.\n"
        "            limit (:obj:`int`, optional): Largest number. Default: "
        ":py:const:`probe.LIMIT`.\n"
        "            order (:obj:`str`, optional): Sort order. Default: ``'ASC'``.\n"
        "            page (:obj:`int`, optional): Page. Default: ``0``.\n"
        "\n"
        "        Returns:\n"
        "            The job.\n"
        "        ")


def test_the_member_s_own_description_wins_over_its_group_s_and_the_module_s():
    text = probe.compose("Get.", "job_id", args=[("job_id", "int", "Own.")],
                         terms=[("job_id", "bool", "Group.")], glossary=GLOSSARY)
    assert "job_id (:obj:`int`): Own." in text
    text = probe.compose("Get.", "job_id", terms=[("job_id", "bool", "Group.")],
                         glossary=GLOSSARY)
    assert "job_id (:obj:`bool`): Group." in text


def test_a_parameter_nobody_describes_is_refused():
    with pytest.raises(Exception) as raised:
        probe.compose("Get.", "job_id, unknown", glossary=GLOSSARY)
    assert "unknown" in str(raised.value)


def test_a_member_with_an_undescribed_parameter_fails_the_load():
    with pytest.raises(Exception) as raised:
        probe.load("undescribed_parameter")
    assert "no description of parameter unknown of Made.run" in str(raised.value)


def test_a_sound_load_documents_its_members():
    made = probe.load("sound").Made
    assert made.first.__doc__ == (
        "A documented member.\n\n        Args:\n            known (:obj:`str`): A described "
        "parameter.\n        ")
    assert made.second.__doc__ is None
