"""Constants shared by the clients."""

ENGINE_AUTHENTICATION_METHOD_FORM = "form"
ENGINE_AUTHENTICATION_METHOD_ZORITH = "zorith"
