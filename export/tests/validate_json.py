#!/usr/bin/env python3
"""Validates JSON documents against a JSON Schema of draft 2020-12.

    validate_json.py SCHEMA DOCUMENT...

Status 0 when every document is valid, 1 when one is not (each error is printed), 2 when a file
cannot be read or parsed, 77 when the jsonschema module is missing.
"""
import json
import sys

try:
    from jsonschema import Draft202012Validator
except ImportError:
    print("validate_json.py: the jsonschema module is missing "
          "(apt-get install python3-jsonschema)", file=sys.stderr)
    sys.exit(77)


def load(path):
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    except (OSError, ValueError) as error:
        print(f"{path}: {error}", file=sys.stderr)
        sys.exit(2)


def main(arguments):
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    schema = load(arguments[0])
    Draft202012Validator.check_schema(schema)
    validator = Draft202012Validator(schema)
    invalid = 0
    for path in arguments[1:]:
        errors = sorted(validator.iter_errors(load(path)), key=lambda e: list(e.absolute_path))
        for error in errors[:10]:
            where = "/".join(str(part) for part in error.absolute_path)
            print(f"{path}: at /{where}: {error.message}", file=sys.stderr)
        invalid += bool(errors)
    return 1 if invalid else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
