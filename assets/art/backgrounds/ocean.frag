<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<path d="M 40 {{HORIZON}} Q 60 {{HORIZON-10}} 84 {{HORIZON}} Z" fill="#e8cb8e"/>
<path d="M 62 {{HORIZON-6}} C 63 {{HORIZON-16}} 61 {{HORIZON-24}} 64 {{HORIZON-30}}" fill="none" stroke="#8a5a34" stroke-width="2"/>
<path d="M 64 {{HORIZON-30}} q -8 -2 -12 4 M 64 {{HORIZON-30}} q 8 -3 12 3 M 64 {{HORIZON-30}} q -2 -7 -8 -8 M 64 {{HORIZON-30}} q 4 -6 10 -5" fill="none" stroke="#2fa04a" stroke-width="2.5"/>
<path d="M 200 {{HORIZON-4}} L 230 {{HORIZON-4}} L 226 {{HORIZON}} L 204 {{HORIZON}} Z M 214 {{HORIZON-4}} L 214 {{HORIZON-16}} L 222 {{HORIZON-6}} Z" fill="#ffffff"/>
</g>
