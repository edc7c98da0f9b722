"""Example programs built on the clients."""
