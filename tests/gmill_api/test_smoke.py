from sdk import gmill_api


def test_client_connects_and_reads_version(client):
    assert client.version == "5.2.0"
    assert gmill_api.ApiClient.__init__.__defaults__[5] == 1
