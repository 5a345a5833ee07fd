// Validates glTF files with the Khronos glTF validator and prints, one line per file, its
// errors, warnings and triangle count; exits with 1 when any file has an error or a warning or
// does not hold the expected number of triangles.
// Usage: node validate_gltf.js VALIDATOR-MODULE-FOLDER TRIANGLES FILE...
const fs = require('fs');
const path = require('path');

const validator = require(process.argv[2]);
const triangles = Number(process.argv[3]);

async function validate(file) {
  const folder = path.dirname(file);
  const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
    uri: path.basename(file),
    externalResourceFunction: (uri) =>
      new Promise((resolve, reject) => {
        try {
          resolve(new Uint8Array(fs.readFileSync(path.join(folder, decodeURIComponent(uri)))));
        } catch (e) {
          reject(e.toString());
        }
      }),
  });
  const errors = report.issues.messages.filter((m) => m.severity <= 1);
  const counted = report.info ? report.info.totalTriangleCount : -1;
  console.log(`${file}: ${report.issues.numErrors} errors, ${report.issues.numWarnings} ` +
              `warnings, ${counted} triangles`);
  for (const e of errors) console.log(`  ${e.code} ${e.pointer || ''}: ${e.message}`);
  return report.issues.numErrors === 0 && report.issues.numWarnings === 0 && counted === triangles;
}

(async () => {
  let ok = true;
  for (const file of process.argv.slice(4)) ok = (await validate(file)) && ok;
  process.exit(ok ? 0 : 1);
})().catch((e) => {
  console.log(`validator failed: ${e}`);
  process.exit(1);
});
