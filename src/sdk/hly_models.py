"""Management-server models (the clients use none of them)."""
