// The remote's API description (remote/api/openapi.json) as the tests hold answers to it: the
// document is checked as OpenAPI with swagger-parser, and JSON answers are validated against
// the schema it gives for their path, method and status with Ajv.
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import SwaggerParser from '@apidevtools/swagger-parser';
import Ajv from 'ajv';

export const descriptionFile = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../remote/api/openapi.json');

// The described path template a concrete path matches ("/api/monitors/2/snapshot" ->
// "/api/monitors/{monitor}/snapshot").
function templateOf(paths, concrete) {
  for (const template of Object.keys(paths)) {
    const pattern = new RegExp('^' + template.replace(/\{[^}]+\}/g, '[^/]+') + '$');
    if (pattern.test(concrete)) return template;
  }
  return null;
}

export class ApiDescription {
  // Validates the document and resolves its references.
  static async load() {
    await SwaggerParser.validate(descriptionFile);
    const description = new ApiDescription();
    description.document = await SwaggerParser.dereference(descriptionFile);
    // OpenAPI 3.0 schemas: "nullable" is Ajv's own; formats such as "binary" are not JSON's.
    description.ajv = new Ajv({ strict: false, validateFormats: false, allErrors: true });
    return description;
  }

  // Fails unless `body` (parsed JSON) is what the description says for this answer.
  check(method, concrete, status, body) {
    const template = templateOf(this.document.paths, concrete.split('?')[0]);
    assert.ok(template, `${concrete} is not described`);
    const operation = this.document.paths[template][method.toLowerCase()];
    assert.ok(operation, `${method} ${template} is not described`);
    const answer = operation.responses[String(status)];
    assert.ok(answer, `${method} ${template} does not describe status ${status}`);
    const schema = answer.content?.['application/json']?.schema;
    assert.ok(schema, `${method} ${template} ${status} has no JSON schema`);
    const validate = this.ajv.compile(schema);
    assert.ok(validate(body), `${method} ${concrete} ${status}: ${this.ajv.errorsText(validate.errors)}\n${JSON.stringify(body)}`);
  }

  // The schema of a named component, for bodies outside a response (an event's data).
  checkSchema(name, body) {
    const validate = this.ajv.compile(this.document.components.schemas[name]);
    assert.ok(validate(body), `${name}: ${this.ajv.errorsText(validate.errors)}\n${JSON.stringify(body)}`);
  }
}

// fetch() with the key, its JSON answer checked against the description: { status, body }.
export async function apiCall(description, origin, key, method, target, body) {
  const headers = { Authorization: `Bearer ${key}` };
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  const response = await fetch(origin + target, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  const text = await response.text();
  const parsed = text === '' ? null : JSON.parse(text);
  if (parsed !== null) description.check(method, target, response.status, parsed);
  return { status: response.status, body: parsed };
}
