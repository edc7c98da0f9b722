"""Exceptions raised by the clients."""

import requests


def _reduce_response_error(self):
    # Made again from the response, so that a pickled error loads in another process.
    return type(self), (self.response,), self.__dict__


class BadRequestError(requests.exceptions.HTTPError):
    """The server answered 400."""

    def __init__(self, response):
        super().__init__(_describe(response), response=response)

    __reduce__ = _reduce_response_error


class InternalServerError(requests.exceptions.HTTPError):
    """The server answered 500."""

    def __init__(self, response):
        super().__init__(_describe(response), response=response)

    __reduce__ = _reduce_response_error


def _describe(response):
    return "{} {} for url: {}: {}".format(
        response.status_code, response.reason, response.url, response.text)


class _CodedError(Exception):
    def __init__(self, code, message):
        super().__init__("{}: {}".format(code, message))
        self.code = code
        self.message = message

    def __reduce__(self):
        return type(self), (self.code, self.message), self.__dict__


class JobRunnerError(_CodedError):
    """The job runner refused a request."""


class ConnectionError(_CodedError):  # noqa: A001 - the kit's own connection error
    """The connection service refused a request."""


class _MessageError(Exception):
    def __init__(self, message):
        super().__init__(message)
        self.message = message


class JobInactiveError(_MessageError):
    """A job fell into INACTIVE_ERROR while it was awaited."""


class DeploymentInactiveError(_MessageError):
    """A deployment fell into INACTIVE_ERROR while it was awaited."""


class InvalidCredentialsError(_MessageError):
    """The server refused the credentials."""
