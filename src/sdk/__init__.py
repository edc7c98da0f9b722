"""Clients for the Kestrune platform's servers."""
